// The PC keyboard's vocabulary, one for the commands, the backends and the tools: scan codes,
// key words (scan code in the high byte, character in the low byte) and the keys' names.
#pragma once
#include <cstdint>

#include "console/input.h"

// Scan codes the screens act on.
enum : int16_t {
  key_esc = 1,
  key_enter = 28,
  key_f1 = 59,
  key_f10 = 68,
  key_home = 71,
  key_up = 72,
  key_page_up = 73,
  key_left = 75,
  key_right = 77,
  key_end = 79,
  key_down = 80,
  key_page_down = 81,
};

// Key words of the keys the system acts on, and a few more the backends deliver.
namespace key_words {
inline constexpr key_word esc = 0x011B, enter = 0x1C0D, backspace = 0x0E08, tab = 0x0F09, back_tab = 0x0F00,
                          space = 0x3920, f1 = 0x3B00, f10 = 0x4400, f11 = 0x8500, f12 = 0x8600,
                          home = 0x4700, up = 0x4800, page_up = 0x4900, left = 0x4B00, center = 0x4C00,
                          right = 0x4D00, end = 0x4F00, down = 0x5000, page_down = 0x5100, insert = 0x5200,
                          del = 0x5300;
inline constexpr key_word function(int n) {  // F1 to F12
  return n <= 10 ? static_cast<key_word>((0x3A + n) << 8) : static_cast<key_word>((0x7A + n) << 8);
}
}  // namespace key_words

// The scan code of a printable ASCII character (0x20 to 0x7E) on a US keyboard; 0 for others.
uint8_t key_scan_of_char(uint8_t character);

// The key word of a key by name: "Esc", "Enter", "F1", "F10", "Home", "Up", "PgUp", "Left",
// "Right", "End", "Down", "PgDn", "Space", "Tab", "Backspace", or one letter or digit (typed as
// given); 0 for a name it does not know.
key_word key_word_of_name(const char* name);
