// An in-memory backend for tests and the replay tool: scripted keys, buttons and motion.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Thrown at an input poll when the script is used up and nothing else is waiting.
struct headless_script_end {};

struct headless_event {
  enum kind_t { key, buttons, motion } kind;
  uint16_t value = 0;  // key word, or button state
  int32_t dx = 0;
  int32_t dy = 0;
};

struct headless_state {
  std::vector<headless_event> script;
  size_t next = 0;
  int16_t max_rows = 50;
  bool stdout_is_console = true;
  int32_t delay_units = 0;  // delay units passed
  int32_t polls = 0;        // input polls seen
  int32_t idle_polls = 0;   // polls since the script ran dry
  int32_t idle_limit = 2000;
  std::string messages;     // everything given to standard output
  std::function<void()> on_delay_unit;  // called at every delay unit, after counting it
};
extern headless_state headless;

// Installs the headless backend with an empty script.
void headless_start();

// Script builders: each event is delivered at a poll once the devices have nothing pending.
void headless_key(uint8_t scan, uint8_t character = 0);
void headless_buttons(uint16_t state);
void headless_motion(int32_t dx, int32_t dy);
// A key word by name: "Esc", "Enter", "F1", "F10", "Home", "Up", "PgUp", "Left", "Right",
// "End", "Down", "PgDn", "Space", or one printable character.
void headless_keys(std::initializer_list<const char*> names);
