// The VGA's two text fonts, made from the pixel fonts at build time (tools/font): one byte a
// glyph row, bit 7 the leftmost pixel.
#pragma once
#include <cstdint>

extern const uint8_t vga_font_8x16[256][16];  // 80 x 25: 9 x 16 cells
extern const uint8_t vga_font_8x8[256][8];    // 80 x 50: 9 x 8 cells
