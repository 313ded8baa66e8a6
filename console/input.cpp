// The keyboard queue and the mouse driver's services, fed by the backend.
#include "console/input.h"

#include <algorithm>

#include "console/backend.h"

input_state input;

namespace {
// Set when kbd_read took a key: the kbd_ready right after it looks for keys typed meanwhile
// (to drop them) and must not rest, or every key would be answered a rest late.
bool key_just_taken = false;
}  // namespace

void input_reset() {
  input = {};
  key_just_taken = false;
}

void input_push_key(key_word key) {
  input.keys.push_back(key);
}
void input_set_mouse(int16_t buttons) {
  input.mouse_buttons = buttons;
}
void input_set_buttons(uint16_t state) {
  input.button_state = state;
}

void input_add_motion(int32_t dx, int32_t dy) {
  input.motion_x += dx;
  input.motion_y += dy;
}

namespace {
uint16_t reported(key_word key) {
  return key == 0 ? uint16_t{0xFFFF} : key;
}

uint16_t motion_count(int32_t& total) {
  const int32_t n = std::clamp(total, int32_t{-32768}, int32_t{32767});
  total = 0;
  return static_cast<uint16_t>(static_cast<int16_t>(n));
}
}  // namespace

uint16_t kbd_ready() {
  const bool may_rest = input.keys.empty() && !key_just_taken;
  key_just_taken = false;
  con_backend->pump(may_rest);
  return input.keys.empty() ? uint16_t{0} : reported(input.keys.front());
}

uint16_t kbd_read() {
  while (input.keys.empty()) con_backend->pump(true);
  const key_word key = input.keys.front();
  input.keys.pop_front();
  key_just_taken = true;
  return reported(key);
}

mouse_registers mouse_call(int16_t function) {
  mouse_registers r;
  if (function == mouse_function_buttons || function == mouse_function_motion) con_backend->pump(false);
  if (input.mouse_buttons == 0) return r;
  switch (function) {
    case mouse_function_reset:
      r.ax = 0xFFFF;
      r.bx = static_cast<uint16_t>(input.mouse_buttons);
      break;
    case mouse_function_buttons:
      r.bx = input.button_state;
      break;
    case mouse_function_motion:
      r.cx = motion_count(input.motion_x);
      r.dx = motion_count(input.motion_y);
      break;
    default:
      break;
  }
  return r;
}
