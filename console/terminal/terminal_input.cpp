#include "console/terminal/terminal_input.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/cp437.h"

namespace {
namespace k = key_words;

// Longest unfinished sequence worth waiting for; a longer one is garbage and is dropped.
constexpr size_t longest_sequence = 128;

key_word make_key(int scan, int character) {
  return static_cast<key_word>(scan << 8 | character);
}

// Alt with a character: the BIOS gives the key's scan code and no character.
key_word alt_key(uint8_t character) {
  if (character < 0x20 || character > 0x7E) return 0;
  return make_key(key_scan_of_char(character), 0);
}

key_word key_of_tilde(int code) {
  switch (code) {
    case 1:
    case 7:
      return k::home;
    case 2:
      return k::insert;
    case 3:
      return k::del;
    case 4:
    case 8:
      return k::end;
    case 5:
      return k::page_up;
    case 6:
      return k::page_down;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return k::function(code - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return k::function(code - 11);
    case 23:
      return k::f11;
    case 24:
      return k::f12;
    // Shifted F3 to F10 of the rxvt family
    case 25:
    case 26:
      return k::function(code - 22);
    case 28:
    case 29:
      return k::function(code - 23);
    case 31:
    case 32:
    case 33:
    case 34:
      return k::function(code - 24);
    default:
      return 0;
  }
}

// Keys named by the final byte alone: cursor keys and F1-F4, in CSI and SS3 forms alike.
key_word key_of_final(char final) {
  switch (final) {
    case 'A':
      return k::up;
    case 'B':
      return k::down;
    case 'C':
      return k::right;
    case 'D':
      return k::left;
    case 'H':
      return k::home;
    case 'F':
      return k::end;
    case 'E':
    case 'G':
      return k::center;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return k::function(final - 'P' + 1);
    default:
      return 0;
  }
}

key_word key_of_ss3(char final) {
  if (key_word key = key_of_final(final)) return key;
  switch (final) {
    case 'M':
      return k::enter;
    case 'a':
      return k::up;  // rxvt's Ctrl with the cursor keys
    case 'b':
      return k::down;
    case 'c':
      return k::right;
    case 'd':
      return k::left;
    case 'X':
      return terminal_key_of_char('=');
    default:
      break;
  }
  // The keypad in application mode: j * k + l , m - n . o / p-y 0-9
  static constexpr char keypad[] = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return terminal_key_of_char(static_cast<uint8_t>(keypad[final - 'j']));
  return 0;
}

// A key given by its character code and xterm modifier (kitty's CSI u, xterm's modifyOtherKeys).
key_word key_of_code(int code, int modifier) {
  const int held = std::max(modifier, 1) - 1;  // bit 1 Alt, bit 2 Ctrl
  if (code == 27) return k::esc;
  if (code == 13) return k::enter;
  if (code == 9) return k::tab;
  if (code == 127 || code == 8) return k::backspace;
  if (code < 0x20 || code >= 0x7F) return 0;
  const auto c = static_cast<uint8_t>(code);
  if ((held & 4) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return terminal_key_of_char(c & 0x1F);
  if (held & 2) return alt_key(c);
  return terminal_key_of_char(c);
}

struct csi_parts {
  char prefix = 0;
  char intermediate = 0;
  char final = 0;
  int params[8] = {};
  int count = 0;  // parameters given (an empty list counts 0)
};

void push_key(std::vector<terminal_event>& events, key_word key) {
  if (!key) return;
  terminal_event event;
  event.kind = terminal_event::kind_key;
  event.key = key;
  events.push_back(event);
}

// A mouse report in the xterm button encoding: low bits the button, 32 motion, 64 wheel.
void push_mouse(std::vector<terminal_event>& events, int code, int x, int y, bool release) {
  terminal_event event;
  event.kind = terminal_event::kind_mouse;
  event.motion = (code & 32) != 0;
  event.button = (code & 64) ? 64 + (code & 3) : (code & 3);
  if (code & 128) return;  // extra buttons 8 to 11: nothing to do with them
  event.press = !release && !event.motion && event.button != 3;
  event.x = x;
  event.y = y;
  events.push_back(event);
}

void push_report(std::vector<terminal_event>& events, const csi_parts& csi) {
  terminal_event event;
  event.kind = terminal_event::kind_report;
  event.prefix = csi.prefix;
  event.final = csi.final;
  event.param_count = std::min(csi.count, 4);
  std::copy(csi.params, csi.params + event.param_count, event.params);
  events.push_back(event);
}

// A colour answer as a report with final 'm': params[0] 1 when the terminal knew the request,
// and with a direct foreground colour in it (38;2;r;g;b, or 38:2:r:g:b with or without the
// colour space before r), its red, green and blue in params 1 to 3. Only SGR answers count.
void push_color_answer(std::vector<terminal_event>& events, bool known, std::string_view text) {
  if (known && (text.empty() || text.back() != 'm')) return;
  terminal_event event;
  event.kind = terminal_event::kind_report;
  event.final = 'm';
  event.params[0] = known ? 1 : 0;
  event.param_count = 1;
  if (known) text.remove_suffix(1);
  // The parameters, each with its colon-separated parts; -1 for an empty or odd part.
  std::vector<std::vector<int>> groups(1, std::vector<int>(1, 0));
  bool empty = true;
  for (char c : text) {
    if (c == ';' || c == ':') {
      if (empty) groups.back().back() = -1;
      if (c == ';') groups.emplace_back();
      groups.back().push_back(0);
      empty = true;
    } else if (c >= '0' && c <= '9' && groups.back().back() >= 0) {
      groups.back().back() = std::min(groups.back().back() * 10 + (c - '0'), 99999);
      empty = false;
    } else {
      groups.back().back() = -1;
    }
  }
  if (empty) groups.back().back() = -1;
  for (size_t g = 0; g < groups.size() && event.param_count == 1; ++g) {
    const std::vector<int>& p = groups[g];
    std::array<int, 3> rgb{-1, -1, -1};
    if (p.size() >= 5 && p.size() <= 6 && p[0] == 38 && p[1] == 2) {
      std::copy(p.end() - 3, p.end(), rgb.begin());
    } else if (p.size() == 1 && p[0] == 38 && g + 4 < groups.size() && groups[g + 1] == std::vector<int>{2}) {
      for (size_t k = 0; k < 3; ++k)
        if (groups[g + 2 + k].size() == 1) rgb[k] = groups[g + 2 + k][0];
    } else {
      continue;
    }
    if (rgb[0] < 0 || rgb[1] < 0 || rgb[2] < 0) continue;
    std::copy(rgb.begin(), rgb.end(), event.params + 1);
    event.param_count = 4;
  }
  events.push_back(event);
}

void interpret_csi(const csi_parts& csi, std::vector<terminal_event>& events) {
  const int p0 = csi.count > 0 ? csi.params[0] : 0;
  if (csi.prefix == '<') {
    if ((csi.final == 'M' || csi.final == 'm') && csi.count >= 3)
      push_mouse(events, csi.params[0], csi.params[1], csi.params[2], csi.final == 'm');
    return;
  }
  if (csi.prefix) {
    if (csi.final == 'y' || csi.final == 'c') push_report(events, csi);
    return;
  }
  switch (csi.final) {
    case 't':  // window reports
    case 'n':  // status report
      push_report(events, csi);
      return;
    case 'M':  // the rxvt mouse encoding: CSI b;x;y M
      if (csi.count >= 3) push_mouse(events, csi.params[0] - 32, csi.params[1], csi.params[2], false);
      return;
    case 'Z':
      push_key(events, k::back_tab);
      return;
    case 'u':
      push_key(events, key_of_code(p0, csi.count > 1 ? csi.params[1] : 1));
      return;
    case '~':
      if (p0 == 27 && csi.count >= 3) {
        push_key(events, key_of_code(csi.params[2], csi.params[1]));
        return;
      }
      [[fallthrough]];
    case '^':
    case '$':
    case '@':
      push_key(events, key_of_tilde(p0));
      return;
    case 'a':
    case 'b':
    case 'c':
    case 'd':  // rxvt's Shift with the cursor keys
      push_key(events, key_of_ss3(csi.final));
      return;
    default:
      if (!csi.intermediate) push_key(events, key_of_final(csi.final));
      return;
  }
}

int utf8_length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

uint8_t cp437_of_unicode(char32_t u) {
  for (int code = 0x80; code < 256; ++code)
    if (cp437_unicode[code] == u) return static_cast<uint8_t>(code);
  return 0;
}

enum class step { done, incomplete };

struct parser {
  const std::string& buf;
  size_t i = 0;
  std::vector<terminal_event>& events;
  const std::vector<std::pair<std::string, key_word>>& extra;

  uint8_t at(size_t n) const { return static_cast<uint8_t>(buf[n]); }

  // The terminal's own strings: a whole match is its key, a cut-off one waits for its rest.
  bool match_extra(bool& incomplete) {
    for (const auto& [text, key] : extra) {
      const size_t left = buf.size() - i;
      if (left >= text.size()) {
        if (buf.compare(i, text.size(), text) == 0) {
          push_key(events, key);
          i += text.size();
          return true;
        }
      } else if (text.compare(0, left, buf, i, left) == 0) {
        incomplete = true;
      }
    }
    return false;
  }

  step csi() {
    csi_parts csi;
    size_t j = i + 2;
    if (j < buf.size() && (buf[j] == '<' || buf[j] == '=' || buf[j] == '>' || buf[j] == '?'))
      csi.prefix = buf[j++];
    bool in_param = false;
    for (;; ++j) {
      if (j >= buf.size()) return step::incomplete;
      const uint8_t b = at(j);
      if (b >= '0' && b <= '9') {
        if (!in_param) ++csi.count;  // parameters past the eighth are read and not kept
        in_param = true;
        if (csi.count <= 8) {
          int& p = csi.params[csi.count - 1];
          p = std::min(p * 10 + (b - '0'), 99999);
        }
      } else if (b == ';') {
        if (!in_param) ++csi.count;  // an empty parameter: 0
        in_param = false;
      } else if (b == ':') {  // sub-parameters belong to the parameter before them: skipped
        if (!in_param) ++csi.count;
        in_param = true;
        while (j + 1 < buf.size() && ((at(j + 1) >= '0' && at(j + 1) <= '9') || at(j + 1) == ':')) ++j;
      } else if (b >= 0x3C && b <= 0x3F) {
        // private bytes after the start: not a key, keep reading to the final byte
      } else if (b == '$' && csi.prefix == 0) {
        csi.final = '$';  // rxvt's Shift with the editing keys ends here
        break;
      } else if (b >= 0x20 && b <= 0x2F) {
        csi.intermediate = static_cast<char>(b);
      } else if (b >= 0x40 && b <= 0x7E) {
        csi.final = static_cast<char>(b);
        break;
      } else {
        i = j;  // a broken sequence: drop it, the byte that broke it is read anew
        return step::done;
      }
    }
    csi.count = std::min(csi.count, 8);
    // The Linux console's F1-F5: CSI [ A to CSI [ E
    if (csi.final == '[' && csi.count == 0 && !csi.prefix) {
      if (j + 1 >= buf.size()) return step::incomplete;
      const uint8_t f = at(j + 1);
      if (f >= 'A' && f <= 'E') push_key(events, k::function(f - 'A' + 1));
      i = j + 2;
      return step::done;
    }
    // The classic mouse encoding: CSI M and three bytes, each value + 32
    if (csi.final == 'M' && csi.count == 0 && !csi.prefix) {
      if (j + 3 >= buf.size()) return step::incomplete;
      push_mouse(events, at(j + 1) - 32, at(j + 2) - 32, at(j + 3) - 32, false);
      i = j + 4;
      return step::done;
    }
    interpret_csi(csi, events);
    i = j + 1;
    return step::done;
  }

  step ss3() {
    size_t j = i + 2;
    // Old modified forms put the modifier between: ESC O 2 P, ESC O 1;5A
    while (j < buf.size() && ((at(j) >= '0' && at(j) <= '9') || at(j) == ';')) ++j;
    if (j >= buf.size()) return step::incomplete;
    const uint8_t b = at(j);
    if (b >= 0x40 && b <= 0x7E) push_key(events, key_of_ss3(static_cast<char>(b)));
    i = j + 1;
    return step::done;
  }

  // The answer to a request for the colours in force (DECRQSS for SGR): ESC P 1 $ r ... m ST,
  // or ESC P 0 $ r ST when the request is not known. Anything else after ESC P is Alt-P.
  step dcs() {
    static constexpr char answer[] = "\x1bP?$r";
    for (size_t n = 2; n < 5; ++n) {
      if (i + n >= buf.size()) return step::incomplete;
      const bool fits = n == 2 ? (buf[i + n] == '0' || buf[i + n] == '1') : buf[i + n] == answer[n];
      if (!fits) {
        push_key(events, alt_key('P'));
        i += 2;
        return step::done;
      }
    }
    const size_t end = buf.find("\x1b\\", i + 5);
    if (end == std::string::npos) return step::incomplete;
    push_color_answer(events, buf[i + 2] == '1', std::string_view(buf).substr(i + 5, end - i - 5));
    i = end + 2;
    return step::done;
  }

  step escape() {
    if (i + 1 >= buf.size()) return step::incomplete;
    const uint8_t next = at(i + 1);
    if (next == '[') return csi();
    if (next == 'O') return ss3();
    if (next == 'P') return dcs();
    if (next >= 0x20 && next <= 0x7E) {
      push_key(events, alt_key(next));
      i += 2;
      return step::done;
    }
    // Meta sent as an Esc before a key's sequence (iTerm2, rxvt): the key with Alt.
    if (next == 0x1B && i + 2 >= buf.size()) return step::incomplete;
    if (next == 0x1B && (buf[i + 2] == '[' || buf[i + 2] == 'O')) {
      const size_t before = events.size();
      ++i;
      const step inner = buf[i + 1] == '[' ? csi() : ss3();
      if (inner == step::incomplete) {
        --i;
      } else if (events.size() == before || events.back().kind != terminal_event::kind_key) {
        // not a key after all (a mouse report, an answer): the Esc was typed before it
        terminal_event esc;
        esc.key = k::esc;
        events.insert(events.begin() + static_cast<std::ptrdiff_t>(before), esc);
      }
      return inner;
    }
    // Esc then a control, another Esc or a character: the Esc is a key of its own.
    push_key(events, k::esc);
    i += 1;
    return step::done;
  }

  step utf8() {
    const auto length = static_cast<size_t>(utf8_length(at(i)));
    if (length == 0) {
      ++i;
      return step::done;
    }
    if (i + length > buf.size()) {
      for (size_t j = i + 1; j < buf.size(); ++j)
        if ((at(j) & 0xC0) != 0x80) {
          ++i;
          return step::done;
        }
      return step::incomplete;
    }
    char32_t u = at(i) & (0x7F >> length);
    for (size_t n = 1; n < length; ++n) {
      if ((at(i + n) & 0xC0) != 0x80) {
        ++i;
        return step::done;
      }
      u = u << 6 | (at(i + n) & 0x3F);
    }
    i += length;
    if (const uint8_t code = cp437_of_unicode(u)) push_key(events, make_key(0, code));
    return step::done;
  }

  // Decodes everything it can; returns where the unfinished tail starts.
  size_t run() {
    while (i < buf.size()) {
      const uint8_t b = at(i);
      const size_t start = i;
      bool incomplete = false;
      if (b == 0x1B && !extra.empty() && match_extra(incomplete)) continue;
      step result = step::done;
      if (incomplete) {
        result = step::incomplete;
      } else if (b == 0x1B) {
        result = escape();
      } else if (b >= 0x80) {
        result = utf8();
      } else {
        push_key(events, terminal_key_of_char(b));
        ++i;
      }
      if (result == step::incomplete) {
        i = start;
        if (buf.size() - start > longest_sequence) return buf.size();
        return start;
      }
    }
    return i;
  }
};
}  // namespace

key_word terminal_key_of_char(uint8_t c) {
  switch (c) {
    case 0x00:
      return make_key(0x03, 0);  // Ctrl-@, Ctrl-Space
    case 0x08:
    case 0x7F:
      return k::backspace;
    case 0x09:
      return k::tab;
    case 0x0A:
      return make_key(0x1C, 0x0A);  // Ctrl-Enter
    case 0x0D:
      return k::enter;
    case 0x1B:
      return k::esc;
    case 0x1C:
      return make_key(0x2B, c);  // Ctrl-backslash
    case 0x1D:
      return make_key(0x1B, c);  // Ctrl-]
    case 0x1E:
      return make_key(0x07, c);  // Ctrl-^
    case 0x1F:
      return make_key(0x0C, c);  // Ctrl-_
    default:
      break;
  }
  if (c < 0x20)
    return make_key(key_scan_of_char(static_cast<uint8_t>('a' + c - 1)), c);  // Ctrl with a letter
  if (c < 0x7F) return make_key(key_scan_of_char(c), c);
  return make_key(0, c);  // typed characters beyond ASCII: the code alone, as Alt with the keypad gives
}

void terminal_decode(terminal_decoder& decoder, const char* bytes, size_t count,
                     std::vector<terminal_event>& events) {
  decoder.pending.append(bytes, count);
  parser p{decoder.pending, 0, events, decoder.extra_keys};
  const size_t rest = p.run();
  decoder.pending.erase(0, rest);
}

void terminal_decode_flush(terminal_decoder& decoder, std::vector<terminal_event>& events) {
  std::string tail;
  tail.swap(decoder.pending);
  if (tail.starts_with("\x1bP")) {
    // A colour answer cut short is dropped, never typed; ESC P and what else came is Alt-P.
    if (tail.size() >= 4 && (tail[2] == '0' || tail[2] == '1') && tail[3] == '$') return;
    push_key(events, alt_key('P'));
    tail.erase(0, 2);
  }
  size_t start = 0;
  while (start < tail.size()) {
    const uint8_t b = static_cast<uint8_t>(tail[start]);
    if (b == 0x1B) {
      push_key(events, k::esc);
      ++start;
      // what followed the Esc is typed text; decode it, and stop at the next Esc again
      size_t next = tail.find('\x1B', start);
      if (next == std::string::npos) next = tail.size();
      std::string text = tail.substr(start, next - start);
      terminal_decoder plain;
      terminal_decode(plain, text.data(), text.size(), events);
      start = next;
    } else {
      terminal_decoder plain;
      terminal_decode(plain, tail.data() + start, tail.size() - start, events);
      break;  // a cut-off UTF-8 character at the end is dropped
    }
  }
}
