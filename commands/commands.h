// Commands from keyboard and mouse: everything a screen waits for arrives as a scan code.
#pragma once
#include <cstdint>

#include "console/keys.h"  // the scan codes the screens act on

// Motion codes: the direction of the last mouse motion, by axis.
enum : int16_t { motion_none = 0, motion_left = 1, motion_right = 2, motion_up = 3, motion_down = 4 };
// Gesture contexts: the screen that motion counts for, with its threshold.
enum : int16_t { gesture_in_viewer = 1, gesture_in_menus = 2, gesture_in_tall_picture = 3 };

struct commands_state {
  int16_t mouse_present = 0;
  int16_t motion_horizontal = motion_none;  // or motion_left, motion_right
  int16_t motion_vertical = motion_none;    // or motion_up, motion_down
  int16_t gesture_context = 0;              // a gesture context, 0 before the first screen
  int16_t gesture_threshold = 0;
  int16_t gesture_up = 0;
  int16_t gesture_down = 0;
  int16_t gesture_left = 0;
  int16_t gesture_right = 0;
};
extern commands_state commands;
// The system's names for the commands' state: each is a field of `commands` above, reset by
// commands_reset.
inline int16_t& mouse_present = commands.mouse_present;
inline int16_t& motion_horizontal = commands.motion_horizontal;
inline int16_t& motion_vertical = commands.motion_vertical;
inline int16_t& gesture_context = commands.gesture_context;
inline int16_t& gesture_threshold = commands.gesture_threshold;
inline int16_t& gesture_up = commands.gesture_up;
inline int16_t& gesture_down = commands.gesture_down;
inline int16_t& gesture_left = commands.gesture_left;
inline int16_t& gesture_right = commands.gesture_right;
void commands_reset();

// Takes the next key (waiting for one), discards every key typed after it, returns its scan code.
int16_t input_read_key();
void mouse_detect();
void mouse_hide();
int16_t mouse_left_down();
int16_t mouse_right_down();
void mouse_read_motion();
void mouse_wait_release();
void mouse_button_escape();
void gesture_vertical();
void gesture_horizontal();

// One poll step of each kind of screen; each may set command_key.
void poll_step_menu();
void poll_step_viewer();
void poll_step_tall_picture();
void poll_step_any_input();

// Waits for any key or mouse button; leaves command_key at 0.
void wait_any_input();
