/*
 * Turns cells of video memory into strings that tests can compare, and UTF-8 text into code page
 * 437 bytes. The readers share one offset calculation that does not check its arguments, so a
 * caller has to stay within 25 rows of 80 columns.
 */
#include "support/screen_dump.h"

#include <cstdio>

#include "console/cp437.h"
#include "console/video.h"

namespace {
// Row 11, column 58 of the page at 0 gives (10 * 80 + 57) * 2 = 1714.
int offset(int row, int column, int32_t base) {
  return base + ((row - 1) * 80 + (column - 1)) * 2;
}
}  // namespace

uint8_t screen_char(int row, int column, int32_t base) {
  return video_ram[offset(row, column, base)];
}
uint8_t screen_attr(int row, int column, int32_t base) {
  return video_ram[offset(row, column, base) + 1];
}

std::string screen_rows(int top, int left, int bottom, int right, int32_t base) {
  std::string out;
  for (int r = top; r <= bottom; ++r) {
    out += '\n';
    for (int c = left; c <= right; ++c) {
      char bytes[3];
      // The length is passed along, so the bytes need no terminator.
      out.append(bytes, static_cast<size_t>(cp437_utf8(screen_char(r, c, base), bytes)));
    }
  }
  return out;
}

std::string screen_attrs(int top, int left, int bottom, int right, int32_t base) {
  std::string out;
  for (int r = top; r <= bottom; ++r) {
    out += '\n';
    int c = left;
    while (c <= right) {
      const uint8_t a = screen_attr(r, c, base);
      // A run stops at the right edge; cells 0F 0F 07 make "0F*2 07*1".
      int n = 1;
      while (c + n <= right && screen_attr(r, c + n, base) == a) ++n;
      char run[16];
      std::snprintf(run, sizeof run, "%s%02X*%d", c == left ? "" : " ", a, n);
      out += run;
      c += n;
    }
  }
  return out;
}

std::string cp437_from_utf8(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    char32_t u = b;
    int len = 1;
    if (b >= 0xF0) {
      u = b & 0x07u, len = 4;
    } else if (b >= 0xE0) {
      u = b & 0x0Fu, len = 3;
    } else if (b >= 0xC0) {
      u = b & 0x1Fu, len = 2;
    }
    // For the bytes E2 94 8C, u goes from 0x2 to 0x94 to 0x250C.
    for (int k = 1; k < len && i + static_cast<size_t>(k) < text.size(); ++k)
      u = (u << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3Fu);
    i += static_cast<size_t>(len);
    int code = '?';
    // The lowest matching code wins, except that a space skips code 0; a character without a match
    // stays '?'.
    for (int c = 0; c < 256; ++c)
      if (cp437_unicode[c] == u && (c != 0 || u != 0x20)) {
        code = c;
        break;
      }
    out += static_cast<char>(code);
  }
  return out;
}
