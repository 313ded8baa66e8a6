// Keyboard and mouse services: the key queue, and the mouse driver's function calls.
#pragma once
#include <cstdint>
#include <deque>

using key_word = uint16_t;  // scan code in the high byte, character code in the low byte

// 0 when no key waits, else the waiting key word (0xFFFF for a key word of 0). Never blocks.
uint16_t kbd_ready();
// Takes the next key word, waiting for one (0xFFFF for a key word of 0).
uint16_t kbd_read();

struct mouse_registers {
  uint16_t ax = 0;
  uint16_t bx = 0;
  uint16_t cx = 0;
  uint16_t dx = 0;
};
// The mouse driver's functions, by their numbers.
enum : int16_t {
  mouse_function_reset = 0,
  mouse_function_hide = 2,
  mouse_function_buttons = 3,
  mouse_function_motion = 11,  // the motion since the last call
};
// One of the functions above; all zeros without a mouse.
mouse_registers mouse_call(int16_t function);

// What the devices have delivered and not yet been read.
struct input_state {
  std::deque<key_word> keys;
  int16_t mouse_buttons = 0;  // 0 = no mouse; else 2 or 3
  uint16_t button_state = 0;  // bit 0 left, bit 1 right
  int32_t motion_x = 0;       // accumulated since the last function 11
  int32_t motion_y = 0;
};
extern input_state input;
void input_reset();

// The backends' side: what a device delivers.
void input_push_key(key_word key);
void input_set_mouse(int16_t buttons);
void input_set_buttons(uint16_t state);
void input_add_motion(int32_t dx, int32_t dy);
