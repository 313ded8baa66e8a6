/*
 * Maps code page 437 bytes to Unicode glyphs and back, and converts glyphs to and from UTF-8. Both
 * byte directions use the console's table from 0x7F up, so they follow any change to it.
 */
#include "cp437.h"

#include <array>

#include "console/cp437.h"

// Below 0x7F a byte is its ASCII character; from 0x7F on, the console's own table of glyphs.
char32_t cp437_glyph(uint8_t byte) {
  return byte < 0x7F ? byte : cp437_unicode[byte];
}

// The table is searched from 0x7F only, so a control code falls through to -1. The two look-alikes
// are settled before the search.
int cp437_byte(char32_t glyph) {
  if (glyph >= 0x20 && glyph < 0x7F) return static_cast<int>(glyph);
  if (glyph == 0x03B2) return 0xE1;  // beta, often typed for the sharp s
  if (glyph == 0x03BC) return 0xE6;  // mu, for the micro sign
  for (int code = 0x7F; code < 256; ++code)
    if (cp437_unicode[code] == glyph) return code;
  return -1;
}

// On failure out keeps the glyphs decoded before the fault, so callers must heed the result.
bool utf8_decode(const std::string& text, std::vector<char32_t>& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    size_t extra = 0;
    char32_t glyph = 0;
    if (b < 0x80) {
      glyph = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      glyph = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      glyph = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      glyph = b & 0x07;
    } else {
      return false;
    }
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) return false;
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      glyph = (glyph << 6) | (next & 0x3F);
    }
    static constexpr std::array<char32_t, 4> smallest = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values beyond Unicode. The bytes C0 AF decode to
    // 0x2F, below the 0x80 that a two-byte form must reach.
    if (glyph < smallest[extra] || glyph > 0x10FFFF || (glyph >= 0xD800 && glyph <= 0xDFFF)) return false;
    out.push_back(glyph);
    i += 1 + extra;
  }
  return true;
}

// Does not validate the glyph. U+2588 takes the three-byte branch and becomes E2 96 88.
void utf8_append(std::string& out, char32_t glyph) {
  if (glyph < 0x80) {
    out += static_cast<char>(glyph);
  } else if (glyph < 0x800) {
    out += static_cast<char>(0xC0 | (glyph >> 6));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  } else if (glyph < 0x10000) {
    out += static_cast<char>(0xE0 | (glyph >> 12));
    out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (glyph >> 18));
    out += static_cast<char>(0x80 | ((glyph >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (glyph & 0x3F));
  }
}
