// Mouse reports turned into what the mouse driver hands the system: the button state and
// motion counts, paced so that every press is seen and every unit of motion is one report.
// Pure: reports in, deliveries out, one delivery per input poll.
#pragma once
#include <cstdint>
#include <deque>

#include "console/terminal/terminal_input.h"

struct terminal_pointer {
  // Pixels per motion unit when reports count pixels; 1 and 1 when they count cells, so
  // that one unit of motion is one cell crossed, in either case.
  int unit_x = 1;
  int unit_y = 1;
  bool have_position = false;
  int last_x = 0;
  int last_y = 0;
  int rest_x = 0;  // motion short of a whole unit
  int rest_y = 0;
  int units_x = 0;  // whole units not yet delivered
  int units_y = 0;
  uint16_t buttons = 0;         // as the system sees them
  std::deque<uint16_t> states;  // button states still to show, in order
  int hold = 0;                 // polls the state shown must stay before the next one
};

// The motion a poll hands over; at most one unit on each axis.
struct terminal_pointer_step {
  bool buttons_changed = false;
  uint16_t buttons = 0;  // bit 0 left, bit 1 right
  int dx = 0;
  int dy = 0;
};

// Takes one mouse report. Returns the key a wheel turn stands for (Up or Down), else 0.
key_word terminal_pointer_feed(terminal_pointer& pointer, const terminal_event& report);
// What one poll hands over; with_motion is set at the keyboard's poll, the last of a poll step,
// so that each mouse motion read finds one unit.
terminal_pointer_step terminal_pointer_poll(terminal_pointer& pointer, bool with_motion);
// Something is still to be handed over: the caller must not rest.
bool terminal_pointer_busy(const terminal_pointer& pointer);
// A new unit size (cells or pixels): the next report starts from where it is.
void terminal_pointer_units(terminal_pointer& pointer, int unit_x, int unit_y);
