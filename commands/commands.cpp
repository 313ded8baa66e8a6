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
  // The scan code is the high byte: 0x5000 gives 80. The signed cast turns codes from 0x80 up
  // negative, so 0x8500 gives -123.
  return static_cast<int8_t>(key >> 8);
}

void mouse_detect() {
  const mouse_registers r = mouse_call(mouse_function_reset);
  // Only a reset answer of two or three buttons counts as a mouse; otherwise the poll steps use
  // the keyboard alone.
  mouse_present = (r.bx == 2 || r.bx == 3) ? 1 : 0;
}

void mouse_hide() {
  mouse_call(mouse_function_hide);
}

int16_t mouse_left_down() {
  return mouse_call(mouse_function_buttons).bx & 1;
}

int16_t mouse_right_down() {
  // Yields 2 while held, not 1, so test it for non-zero.
  return mouse_call(mouse_function_buttons).bx & 2;
}

void mouse_read_motion() {
  const mouse_registers r = mouse_call(mouse_function_motion);
  const auto dx = static_cast<int16_t>(r.cx);
  const auto dy = static_cast<int16_t>(r.dx);
  // Only the sign is kept, so a large motion counts no more than a small one: 0xFFFF is -1 once
  // signed, hence left.
  motion_horizontal = dx > 0 ? motion_right : (dx < 0 ? motion_left : motion_none);
  motion_vertical = dy > 0 ? motion_down : (dy < 0 ? motion_up : motion_none);
}

void mouse_wait_release() {
  while (mouse_left_down()) {
  }
  while (mouse_right_down()) {
  }
}

void mouse_button_escape() {
  command_key = key_esc;
  // Blocks until the buttons are let go, so a held button does not give Esc again at the next
  // poll.
  mouse_wait_release();
}

namespace {

void clear_gestures() {
  gesture_up = gesture_down = gesture_left = gesture_right = 0;
}

// A counter fires on reaching or passing the threshold, so a count carried over from a screen
// with a higher threshold can never leave a direction stuck.
bool fires(int16_t count) {
  // With a threshold of 0, its value before a context is set, even a count of 0 would fire.
  return gesture_threshold > 0 && count >= gesture_threshold;
}

}  // namespace

void gesture_vertical() {
  if (gesture_context == gesture_in_viewer) gesture_threshold = 4;
  if (gesture_context == gesture_in_menus) gesture_threshold = 11;
  if (gesture_context == gesture_in_tall_picture) gesture_threshold = 1;
  if (motion_vertical == motion_up) ++gesture_up;
  if (motion_vertical == motion_down) ++gesture_down;
  // In the viewer, from cleared counters, the fourth poll with upward motion gives key_up. Firing
  // clears all four counters, so the test for down cannot fire in the same call.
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
  if (gesture_context == gesture_in_viewer) gesture_threshold = 4;
  if (gesture_context == gesture_in_menus) gesture_threshold = 11;
  if (motion_horizontal == motion_left) ++gesture_left;
  if (motion_horizontal == motion_right) ++gesture_right;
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
  // Runs last in each poll step, so a key replaces the mouse's command from that poll. The check
  // keeps input_read_key from waiting.
  if (kbd_ready()) command_key = input_read_key();
}
}  // namespace

void poll_step_menu() {
  if (mouse_present == 1) {
    if (mouse_left_down()) command_key = key_enter;
    if (mouse_right_down()) mouse_button_escape();
    mouse_read_motion();
    // A click outranks motion: gestures are skipped once command_key is set, and a vertical one
    // that fires holds back the horizontal.
    if (motion_vertical != motion_none && command_key == 0) gesture_vertical();
    if (motion_horizontal != motion_none && command_key == 0) gesture_horizontal();
  }
  keyboard_part();
}

void poll_step_viewer() {
  if (mouse_present == 1) {
    if (mouse_right_down()) mouse_button_escape();
    mouse_read_motion();
    if (motion_vertical != motion_none) gesture_vertical();
  }
  keyboard_part();
}

void poll_step_tall_picture() {
  if (mouse_present == 1) {
    if (mouse_left_down() || mouse_right_down()) mouse_button_escape();
    mouse_read_motion();
    if (motion_vertical != motion_none) gesture_vertical();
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
  // A leftover command would end the wait before any input.
  command_key = 0;
  while (command_key == 0) poll_step_any_input();
  command_key = 0;
}
