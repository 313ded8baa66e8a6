// The terminal's input bytes turned into PC key words, mouse reports and the terminal's answers.
// Pure: bytes in, events out; the caller owns the clock that tells a lone Esc from a sequence.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/input.h"

struct terminal_event {
  enum kind_t { kind_key, kind_mouse, kind_report } kind = kind_key;
  key_word key = 0;
  // mouse: button 0 left, 1 middle, 2 right, 3 none (plain motion), 64/65 wheel up/down
  int button = 3;
  bool press = false;   // a button went down (false: released, or motion)
  bool motion = false;  // the pointer moved with the buttons as they are
  int x = 0;            // from 1
  int y = 0;
  // report: an answer to one of our queries, CSI prefix params [intermediate] final
  char prefix = 0;  // '?', '>', '<', '=' or 0
  char final = 0;   // 'y' for a mode report (with intermediate '$'), 'c', 't' ...
  int params[4] = {0, 0, 0, 0};
  int param_count = 0;
};

struct terminal_decoder {
  std::string pending;  // an unfinished sequence (or UTF-8 character) waiting for its rest
  // The terminal's own key strings (from its terminfo entry), tried before the built-in forms.
  std::vector<std::pair<std::string, key_word>> extra_keys;
};

// Decodes bytes, appending complete events; an unfinished tail waits in pending.
void terminal_decode(terminal_decoder& decoder, const char* bytes, size_t count,
                     std::vector<terminal_event>& events);
// The pending tail taken as typed keys (a lone Esc, or Esc and what followed it): called once
// the rest of a sequence has failed to come within the Esc time.
void terminal_decode_flush(terminal_decoder& decoder, std::vector<terminal_event>& events);
inline bool terminal_decode_waiting(const terminal_decoder& decoder) {
  return !decoder.pending.empty();
}

// The PC key word of a character typed on a US keyboard (code page 437 code for non-ASCII).
key_word terminal_key_of_char(uint8_t character);

// Key words of the keys the system acts on, and a few more the decoder delivers.
namespace terminal_keys {
inline constexpr key_word esc = 0x011B, enter = 0x1C0D, backspace = 0x0E08, tab = 0x0F09, back_tab = 0x0F00,
                          f1 = 0x3B00, f10 = 0x4400, f11 = 0x8500, f12 = 0x8600, home = 0x4700, up = 0x4800,
                          page_up = 0x4900, left = 0x4B00, center = 0x4C00, right = 0x4D00, end = 0x4F00,
                          down = 0x5000, page_down = 0x5100, insert = 0x5200, del = 0x5300;
inline constexpr key_word function(int n) {  // F1 to F12
  return n <= 10 ? static_cast<key_word>((0x3A + n) << 8) : static_cast<key_word>((0x7A + n) << 8);
}
}  // namespace terminal_keys
