/*
 * Turns character and attribute pairs into 32-bit pixels, the row count choosing between two
 * fonts. vga_raster redraws the whole picture on each call and keeps only a colour table, built on
 * first use. vga_page_blinks scans the same cells for the blink bit.
 */
#include "console/vga/vga_raster.h"

#include <array>
#include <bit>
#include <cstddef>

#include "console/palette.h"
#include "console/vga/vga_font.h"

static_assert(std::endian::native == std::endian::little, "pixels are laid out for a little-endian machine");

vga_pixel vga_pixel_of(int color) {
  const uint32_t rgb = vga_palette[color & 15];
  // Red and blue trade places so that little-endian memory reads red first: 0xAA5500 becomes
  // 0xFF0055AA.
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

void vga_raster(const uint8_t* page, int rows, bool blink_visible, vga_pixel* out) {
  static const std::array<vga_pixel, 16> colors = [] {
    std::array<vga_pixel, 16> t{};
    for (int i = 0; i < 16; ++i) t[static_cast<size_t>(i)] = vga_pixel_of(i);
    return t;
  }();
  const bool tall = rows > 25;
  const int cell_rows = tall ? 50 : 25;
  const int cell_height = vga_height / cell_rows;
  for (int r = 0; r < cell_rows; ++r) {
    for (int c = 0; c < 80; ++c) {
      const uint8_t code = page[r * 160 + c * 2];
      const uint8_t attribute = page[r * 160 + c * 2 + 1];
      const vga_pixel bg = colors[attribute >> 4 & 7];
      const vga_pixel ink = ((attribute & 0x80) && !blink_visible) ? bg : colors[attribute & 15];
      const vga_pixel flip = ink ^ bg;
      const uint8_t* glyph = tall ? vga_font_8x8[code] : vga_font_8x16[code];
      const bool line_graphics = code >= 0xC0 && code <= 0xDF;
      vga_pixel* to = out + r * cell_height * vga_width + c * vga_cell_width;
      for (int y = 0; y < cell_height; ++y, to += vga_width) {
        // Nine bits, leftmost pixel in bit 8; bit 0 is the ninth column.
        const unsigned bits = static_cast<unsigned>(glyph[y]) << 1 | (line_graphics ? glyph[y] & 1 : 0);
        // 0u - 1 is all ones, so a set bit turns bg into ink without a branch.
        for (int x = 0; x < vga_cell_width; ++x) to[x] = bg ^ (flip & (0u - (bits >> (8 - x) & 1)));
      }
    }
  }
}

bool vga_page_blinks(const uint8_t* page, int rows) {
  const int cells = (rows > 25 ? 50 : 25) * 80;
  for (int i = 0; i < cells; ++i)
    if (page[2 * i + 1] & 0x80) return true;
  return false;
}
