// The terminal's input bytes turned into PC key words, mouse reports and the terminal's answers.
// Pure: bytes in, events out; the caller owns the clock that tells a lone Esc from a sequence.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/input.h"
#include "console/keys.h"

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
