// What the terminfo database says of a terminal: its own key strings and its colours.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "console/input.h"

struct terminal_terminfo {
  bool found = false;
  std::vector<std::pair<std::string, key_word>> keys;  // escape sequences only
  int colors = -1;
  bool rgb = false;  // 24-bit colour (the RGB or Tc flag)
};

// The entry of the named terminal; nothing found where the system lacks the database.
terminal_terminfo terminal_terminfo_load(const char* term);
