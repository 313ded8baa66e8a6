// An in-memory backend for tests and the replay tool: scripted keys, buttons and motion.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Thrown at an input poll when nothing has happened for stall_limit polls (the script is used
// up, or its next event cannot be delivered): a test can drive a screen part-way and look.
struct headless_script_end {};

struct headless_event {
  enum kind_t { key, keys_at_once, buttons, motion, wait } kind;
  uint16_t value = 0;  // key word, button state, or polls to wait
  int32_t dx = 0;
  int32_t dy = 0;
  std::vector<uint16_t> burst = {};
};

struct headless_state {
  std::vector<headless_event> script;
  size_t next = 0;
  uint16_t waiting = 0;   // polls left of a wait event
  int16_t max_rows = 50;  // rows the pretend display can show
  bool stdout_is_console = true;
  int32_t delay_units = 0;  // delay units passed
  int32_t polls = 0;        // input polls seen
  int32_t stalled = 0;      // polls since something was delivered
  int32_t stall_limit = 5000;
  int32_t shutdowns = 0;
  std::string messages;                 // everything given to standard output
  std::function<void()> on_delay_unit;  // called at every delay unit, after counting it
  // When set, called at every input poll in place of the script: a test or benchmark that
  // answers the program's polls itself (keys pushed with input_push_key) sets it.
  std::function<void(bool may_rest)> on_pump;
};
extern headless_state headless;

// Installs the headless backend with an empty script.
void headless_start();

// Script builders. Events are delivered in order, one a poll: a key once the key queue is
// empty, motion once the last motion was read; a button state holds until the next buttons event.
void headless_key(uint8_t scan, uint8_t character = 0);
// Keys by name, as key_word_of_name (console/keys.h) knows them.
void headless_keys(std::initializer_list<const char*> names);
// Several keys arriving at once, as typed ahead while the program was busy.
void headless_type_ahead(std::initializer_list<const char*> names);
void headless_buttons(uint16_t state);
// Press (bit 0 left, bit 1 right), hold for a few polls, release.
void headless_click(uint16_t state);
void headless_motion(int32_t dx, int32_t dy);
// Lets polls pass with nothing new: a held button stays held meanwhile.
void headless_wait(uint16_t polls);
