#include "console/terminal/terminal_pointer.h"

#include <algorithm>

namespace {
// A hand moving faster than the screens follow leaves no backlog past this many units.
constexpr int most_units = 25;
// Polls a button state stays before the next: a poll step reads the buttons at one of its
// three polls, so a press and its release that came together are both seen.
constexpr int hold_polls = 2;
constexpr uint16_t left_bit = 1, right_bit = 2;

uint16_t bit_of(int button) {
  return button == 0 ? left_bit : button == 2 ? right_bit : 0;
}

void move_to(terminal_pointer& p, int x, int y) {
  if (!p.have_position) {
    p.have_position = true;
  } else {
    p.rest_x += x - p.last_x;
    p.rest_y += y - p.last_y;
    const int ux = p.rest_x / p.unit_x, uy = p.rest_y / p.unit_y;
    p.rest_x -= ux * p.unit_x;
    p.rest_y -= uy * p.unit_y;
    p.units_x = std::clamp(p.units_x + ux, -most_units, most_units);
    p.units_y = std::clamp(p.units_y + uy, -most_units, most_units);
  }
  p.last_x = x;
  p.last_y = y;
}

void queue_state(terminal_pointer& p, uint16_t state) {
  const uint16_t last = p.states.empty() ? p.buttons : p.states.back();
  if (state != last) p.states.push_back(state);
}

int sign(int n) {
  return (n > 0) - (n < 0);
}
}  // namespace

key_word terminal_pointer_feed(terminal_pointer& p, const terminal_event& report) {
  if (report.button >= 64) {
    if (!report.press) return 0;
    if (report.button == 64) return key_words::up;
    if (report.button == 65) return key_words::down;
    return 0;
  }
  move_to(p, report.x, report.y);
  const uint16_t last = p.states.empty() ? p.buttons : p.states.back();
  if (report.motion) {
    // Motion with no button held: any press we still think of has ended out of our sight.
    if (report.button == 3 && last) queue_state(p, 0);
  } else if (report.press) {
    queue_state(p, last | bit_of(report.button));
  } else if (report.button == 3) {
    queue_state(p, 0);  // the classic encodings name no button on release
  } else {
    queue_state(p, last & static_cast<uint16_t>(~bit_of(report.button)));
  }
  return 0;
}

terminal_pointer_step terminal_pointer_poll(terminal_pointer& p, bool with_motion) {
  terminal_pointer_step step;
  if (p.hold > 0) {
    --p.hold;
  } else if (!p.states.empty()) {
    p.buttons = p.states.front();
    p.states.pop_front();
    p.hold = hold_polls;
    step.buttons_changed = true;
  }
  step.buttons = p.buttons;
  if (with_motion) {
    step.dx = sign(p.units_x);
    step.dy = sign(p.units_y);
    p.units_x -= step.dx;
    p.units_y -= step.dy;
  }
  return step;
}

bool terminal_pointer_busy(const terminal_pointer& p) {
  return !p.states.empty() || p.units_x != 0 || p.units_y != 0;
}

void terminal_pointer_units(terminal_pointer& p, int unit_x, int unit_y) {
  p.unit_x = std::max(1, unit_x);
  p.unit_y = std::max(1, unit_y);
  p.have_position = false;
  p.rest_x = p.rest_y = 0;
}
