// Browser keyboard events as the PC keyboard service delivers them: key words with the scan
// code of the key and its character code.
#pragma once
#include <cstdint>

#include "console/input.h"

inline constexpr int web_shift = 1, web_ctrl = 2, web_alt = 4, web_meta = 8;

// The key word for a keydown event (its `key` and `code` names and the modifiers above), or 0
// for a key the program leaves to the browser: one it has no key word for, and combinations
// with Ctrl, Alt or Meta other than with the named keys (the browser's own shortcuts).
key_word web_key_word(const char* key, const char* code, int modifiers);
