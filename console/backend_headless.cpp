// The in-memory backend: the display is video_ram itself, input comes from a script.
#include "console/backend_headless.h"

#include <cstring>

#include "console/backend.h"
#include "console/input.h"
#include "console/keys.h"

headless_state headless;

namespace {

// Whether the key queue held keys when the last pump returned. A queue that is empty now was
// emptied by the program since, as input_read_key does before it drops what was typed
// ahead: the next scripted key waits for the poll after that, or it would be dropped too.
bool keys_left_at_last_pump = false;

// Keys arrive one at a time as the queue empties, motion once the last motion was read;
// buttons and waits need nothing.
bool ready_for(const headless_event& e) {
  switch (e.kind) {
    case headless_event::key:
    case headless_event::keys_at_once:
      return input.keys.empty() && !keys_left_at_last_pump;
    case headless_event::motion:
      return input.motion_x == 0 && input.motion_y == 0;
    default:
      return true;
  }
}

void deliver(const headless_event& e) {
  switch (e.kind) {
    case headless_event::key:
      input_push_key(e.value);
      break;
    case headless_event::keys_at_once:
      for (key_word k : e.burst) input_push_key(k);
      break;
    case headless_event::buttons:
      input_set_buttons(e.value);
      break;
    case headless_event::motion:
      input_add_motion(e.dx, e.dy);
      break;
    case headless_event::wait:
      break;
  }
}

void deliver_next() {
  ++headless.polls;
  if (headless.waiting > 0) {
    --headless.waiting;
    return;
  }
  if (headless.next < headless.script.size() && ready_for(headless.script[headless.next])) {
    const headless_event& e = headless.script[headless.next++];
    headless.stalled = 0;
    if (e.kind == headless_event::wait) headless.waiting = e.value;
    deliver(e);
    return;
  }
  if (++headless.stalled > headless.stall_limit) throw headless_script_end{};
}

void pump(bool may_rest) {
  if (headless.on_pump) {
    ++headless.polls;
    headless.on_pump(may_rest);
  } else {
    deliver_next();
  }
  keys_left_at_last_pump = !input.keys.empty();
}

void delay_unit() {
  ++headless.delay_units;
  if (headless.on_delay_unit) headless.on_delay_unit();
}

int16_t max_rows() {
  return headless.max_rows;
}
bool stdout_is_console() {
  return headless.stdout_is_console;
}
void message(const char* text, console_output_place) {
  headless.messages += text;
}
void shutdown(console_output_place) {
  ++headless.shutdowns;
}

}  // namespace

extern const console_backend headless_backend = {pump,    delay_unit, max_rows, stdout_is_console,
                                                 message, shutdown};

void headless_start() {
  headless = {};
  keys_left_at_last_pump = false;
  con_use_backend(&headless_backend);
}

void headless_key(uint8_t scan, uint8_t character) {
  headless.script.push_back({headless_event::key, static_cast<uint16_t>(scan << 8 | character)});
}

void headless_keys(std::initializer_list<const char*> names) {
  for (const char* n : names) headless.script.push_back({headless_event::key, key_word_of_name(n)});
}

void headless_type_ahead(std::initializer_list<const char*> names) {
  headless_event e{headless_event::keys_at_once};
  for (const char* n : names) e.burst.push_back(key_word_of_name(n));
  headless.script.push_back(e);
}

void headless_buttons(uint16_t state) {
  headless.script.push_back({headless_event::buttons, state});
}

void headless_click(uint16_t state) {
  headless_buttons(state);
  headless_wait(8);
  headless_buttons(0);
}

void headless_motion(int32_t dx, int32_t dy) {
  headless.script.push_back({headless_event::motion, 0, dx, dy});
}

void headless_wait(uint16_t polls) {
  headless.script.push_back({headless_event::wait, polls});
}
