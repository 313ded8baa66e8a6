// Commands from keyboard and mouse: keys become their scan codes, buttons and motion
// become the same scan codes, so the screens act on scan codes alone.
#include "commands/commands.h"

#include "commands/state.h"
#include "console/input.h"

commands_state commands;

void commands_reset() {
  commands = {};
}

int16_t input_read_key() {
  const uint16_t key = kbd_read();
  while (kbd_ready()) kbd_read();  // keys typed ahead or repeated meanwhile are dropped
  return static_cast<int8_t>(key >> 8);
}

void mouse_detect() {
  const mouse_registers r = mouse_call(0);
  mouse_present = (r.bx == 2 || r.bx == 3) ? 1 : 0;
}

void mouse_hide() {
  mouse_call(2);
}

int16_t mouse_left_down() {
  return mouse_call(3).bx & 1;
}

int16_t mouse_right_down() {
  return mouse_call(3).bx & 2;
}

void mouse_read_motion() {
  const mouse_registers r = mouse_call(11);
  const auto dx = static_cast<int16_t>(r.cx);
  const auto dy = static_cast<int16_t>(r.dx);
  motion_horizontal = dx > 0 ? 2 : (dx < 0 ? 1 : 0);
  motion_vertical = dy > 0 ? 4 : (dy < 0 ? 3 : 0);
}

void mouse_wait_release() {
  while (mouse_left_down()) {
  }
  while (mouse_right_down()) {
  }
}

void mouse_button_escape() {
  command_key = key_esc;
  mouse_wait_release();
}

namespace {

void clear_gestures() {
  gesture_up = gesture_down = gesture_left = gesture_right = 0;
}

// A counter fires on reaching or passing the threshold, so a count carried over from a screen
// with a higher threshold can never leave a direction stuck.
bool fires(int16_t count) {
  return gesture_threshold > 0 && count >= gesture_threshold;
}

}  // namespace

void gesture_vertical() {
  if (gesture_context == 1) gesture_threshold = 4;
  if (gesture_context == 2) gesture_threshold = 11;
  if (gesture_context == 3) gesture_threshold = 1;
  if (motion_vertical == 3) ++gesture_up;
  if (motion_vertical == 4) ++gesture_down;
  if (fires(gesture_up)) {
    clear_gestures();
    command_key = key_up;
  }
  if (fires(gesture_down)) {
    clear_gestures();
    command_key = key_down;
  }
}

void gesture_horizontal() {
  if (gesture_context == 1) gesture_threshold = 4;
  if (gesture_context == 2) gesture_threshold = 11;
  if (motion_horizontal == 1) ++gesture_left;
  if (motion_horizontal == 2) ++gesture_right;
  if (fires(gesture_left)) {
    clear_gestures();
    command_key = key_left;
  }
  if (fires(gesture_right)) {
    clear_gestures();
    command_key = key_right;
  }
}

namespace {
void keyboard_part() {
  if (kbd_ready()) command_key = input_read_key();
}
}  // namespace

void poll_step_menu() {
  if (mouse_present == 1) {
    if (mouse_left_down()) command_key = key_enter;
    if (mouse_right_down()) mouse_button_escape();
    mouse_read_motion();
    if (motion_vertical != 0 && command_key == 0) gesture_vertical();
    if (motion_horizontal != 0 && command_key == 0) gesture_horizontal();
  }
  keyboard_part();
}

void poll_step_viewer() {
  if (mouse_present == 1) {
    if (mouse_right_down()) mouse_button_escape();
    mouse_read_motion();
    if (motion_vertical != 0) gesture_vertical();
  }
  keyboard_part();
}

void poll_step_tall_picture() {
  if (mouse_present == 1) {
    if (mouse_left_down() || mouse_right_down()) mouse_button_escape();
    mouse_read_motion();
    if (motion_vertical != 0) gesture_vertical();
  }
  keyboard_part();
}

void poll_step_any_input() {
  if (mouse_present == 1) {
    if (mouse_left_down() || mouse_right_down()) mouse_button_escape();
  }
  keyboard_part();
}

void wait_any_input() {
  command_key = 0;
  while (command_key == 0) poll_step_any_input();
  command_key = 0;
}
