// The VGA rasterizer: glyph cases where the ninth column, blink and the 50-row font show, and a
// whole synthetic screen against its golden PNG.
#include "console/vga/vga_raster.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/vga/vga_font.h"
#include "png_file.h"

namespace {

struct frame {
  std::vector<uint8_t> page = std::vector<uint8_t>(8000, 0);
  std::vector<vga_pixel> pixels = std::vector<vga_pixel>(vga_width * vga_height, 0);
  void put(int row, int column, uint8_t code, uint8_t attribute) {
    page[static_cast<size_t>((row - 1) * 160 + (column - 1) * 2)] = code;
    page[static_cast<size_t>((row - 1) * 160 + (column - 1) * 2 + 1)] = attribute;
  }
  void draw(int rows, bool blink_visible) { vga_raster(page.data(), rows, blink_visible, pixels.data()); }
  // One pixel row of a cell (screen coordinates from 1) as '#' for colour ink, '.' otherwise.
  std::string line(int rows, int row, int column, int y, int ink, int width = vga_cell_width) const {
    const int height = vga_height / rows;
    std::string s;
    for (int x = 0; x < width; ++x) {
      const vga_pixel p = pixels[static_cast<size_t>(((row - 1) * height + y) * vga_width +
                                                     (column - 1) * vga_cell_width + x)];
      s += p == vga_pixel_of(ink) ? '#' : '.';
    }
    return s;
  }
};

// The glyph row of the font where the given pixel row pattern (8 bits) is found first.
int row_with(const uint8_t* glyph, int height, uint8_t bits) {
  for (int y = 0; y < height; ++y)
    if (glyph[y] == bits) return y;
  return -1;
}

TEST(VgaRaster, PixelsAreTheVgaColoursInCanvasByteOrder) {
  const vga_pixel brown = vga_pixel_of(6);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&brown);
  EXPECT_EQ(bytes[0], 0xAA);
  EXPECT_EQ(bytes[1], 0x55);
  EXPECT_EQ(bytes[2], 0x00);
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(vga_pixel_of(9), 0xFFFF5555u);  // light blue: 5555FF
}

// Two cells side by side in one glyph row: where a line-drawing glyph has its eighth pixel lit,
// the ninth carries it on to the neighbour; every other glyph leaves a background gap.
TEST(VgaRaster, NinthColumnJoinsLineDrawingOnly) {
  struct glyph_case {
    const char* what;
    uint8_t code;
    int rows;
    const char* expected;  // 18 pixels: the cell and its right neighbour, a full block
  };
  const glyph_case cases[] = {
      {"horizontal line joins", 0xC4, 25, "##################"},
      {"top-left corner joins", 0xDA, 25, "...###############"},
      {"full block joins", 0xDB, 25, "##################"},
      {"upper half block in 50 rows", 0xDF, 50, "##################"},
      {"shade leaves a gap", 0xB1, 25, nullptr},
      {"dark shade leaves a gap in 50 rows", 0xB2, 50, nullptr},
      {"underscore leaves a gap", 0x5F, 25, nullptr},
      {"the box's double line joins in 50 rows", 0xCD, 50, "##################"},
  };
  for (const glyph_case& c : cases) {
    SCOPED_TRACE(c.what);
    frame f;
    f.put(3, 10, c.code, 0x0F);
    f.put(3, 11, 0xDB, 0x0F);
    f.draw(c.rows, true);
    const int height = c.rows > 25 ? 8 : 16;
    const uint8_t* glyph = c.rows > 25 ? vga_font_8x8[c.code] : vga_font_8x16[c.code];
    // The glyph row whose eighth pixel is lit (the line's row; the corner's lower stroke).
    int y = -1;
    for (int i = 0; i < height && y < 0; ++i)
      if (glyph[i] & 1) y = i;
    ASSERT_GE(y, 0);
    const std::string seen = f.line(c.rows, 3, 10, y, 15, 18);
    if (c.expected) {
      EXPECT_EQ(seen, c.expected);
    } else {
      EXPECT_EQ(seen[7], '#');
      EXPECT_EQ(seen[8], '.') << seen;
      EXPECT_EQ(seen.substr(9), "#########");
    }
  }
}

TEST(VgaRaster, GlyphRowsComeFromTheFontOfTheMode) {
  frame f;
  f.put(1, 1, 'A', 0x1E);  // yellow on blue
  f.put(50, 80, 'A', 0x1E);
  f.draw(25, true);
  const int y16 = row_with(vga_font_8x16['A'], 16, 0xC6);  // the letter's legs
  ASSERT_GE(y16, 0);
  EXPECT_EQ(f.line(25, 1, 1, y16, 14), "##...##..");
  EXPECT_EQ(f.line(25, 1, 1, 0, 1), "#########");  // the blank top row: all blue background

  f.draw(50, true);
  for (int y = 0; y < 8; ++y) {
    std::string want;
    for (int x = 0; x < 8; ++x) want += (vga_font_8x8['A'][y] >> (7 - x) & 1) ? '#' : '.';
    EXPECT_EQ(f.line(50, 50, 80, y, 14), want + ".") << "row " << y;
  }
  // Row 50's cell is the last 8 pixel rows of the screen.
  EXPECT_EQ(f.pixels[static_cast<size_t>(399 * vga_width + 719)], vga_pixel_of(1));
}

TEST(VgaRaster, BlinkShowsInkInOnePhaseAndOnlyTheBackgroundInTheOther) {
  frame f;
  f.put(12, 40, 0xDB, 0xCE);  // blinking yellow on red: bit 7 blinks, it is no bright background
  f.put(12, 41, 0xDB, 0x4E);  // the same without blink
  f.draw(25, true);
  EXPECT_EQ(f.line(25, 12, 40, 5, 14), "#########");
  f.draw(25, false);
  EXPECT_EQ(f.line(25, 12, 40, 5, 4), "#########");
  EXPECT_EQ(f.line(25, 12, 41, 5, 14), "#########");
  EXPECT_TRUE(vga_page_blinks(f.page.data(), 25));
  f.put(12, 40, 0xDB, 0x4E);
  EXPECT_FALSE(vga_page_blinks(f.page.data(), 25));
  f.put(50, 80, 0x20, 0x80);  // row 50 counts only in 50-row mode
  EXPECT_FALSE(vga_page_blinks(f.page.data(), 25));
  EXPECT_TRUE(vga_page_blinks(f.page.data(), 50));
}

// A screen made for the test, not taken from the issue's art (which changes): every code in
// grey, every colour pair, a blinking row, and a double frame with a title, in both modes.
frame fixture_screen() {
  frame f;
  for (int code = 0; code < 256; ++code)
    f.put(1 + code / 64, 9 + code % 64, static_cast<uint8_t>(code), 0x07);
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < 16; ++fg) {
      const uint8_t attribute = static_cast<uint8_t>(bg << 4 | fg);
      const uint8_t codes[4] = {0xDB, 0xB1, 'N', 0xC5};
      for (int k = 0; k < 4; ++k) f.put(6 + fg, 5 + bg * 9 + k, codes[k], attribute);
    }
  for (int c = 0; c < 80; ++c)
    f.put(23, c + 1, static_cast<uint8_t>("Blink!"[c % 6]), static_cast<uint8_t>(0x80 | (c % 8) << 4 | 15));
  const char* title = " Nocturnia #2 \xFE June 1993 ";
  for (int r = 25; r <= 50; ++r)
    for (int c = 1; c <= 80; ++c) {
      const bool edge_row = r == 25 || r == 50, edge_column = c == 1 || c == 80;
      uint8_t code = edge_row ? 0xCD : edge_column ? 0xBA : 0xB0;
      if (edge_row && edge_column) code = r == 25 ? (c == 1 ? 0xC9 : 0xBB) : (c == 1 ? 0xC8 : 0xBC);
      f.put(r, c, code, r == 25 || r == 50 || edge_column ? 0x1B : 0x08);
    }
  for (int i = 0; title[i]; ++i) f.put(25, 30 + i, static_cast<uint8_t>(title[i]), 0x1E);
  return f;
}

// A changed rasterizer or font shows here. When the change is meant, write the goldens anew:
//   NOCTURNIA_UPDATE_GOLDEN=1 build-test/tests/console_vga_tests
TEST(VgaRaster, WholeScreenEqualsItsGoldenPng) {
  for (const int rows : {25, 50}) {
    SCOPED_TRACE(rows);
    frame f = fixture_screen();
    f.draw(rows, true);
    const std::string golden =
        std::string(NOCTURNIA_SOURCE_DIR) + "/tests/golden/vga_fixture_" + std::to_string(rows) + ".png";
    std::string error;
    if (std::getenv("NOCTURNIA_UPDATE_GOLDEN")) {
      ASSERT_TRUE(png_write(golden, f.pixels.data(), vga_width, vga_height, error)) << error;
    }
    png_picture want;
    ASSERT_TRUE(png_read(golden, want, error)) << error;
    ASSERT_EQ(want.width, vga_width);
    ASSERT_EQ(want.height, vga_height);
    size_t differ = 0;
    while (differ < want.pixels.size() && want.pixels[differ] == f.pixels[differ]) ++differ;
    if (differ < want.pixels.size()) {
      const std::string seen = "vga_fixture_" + std::to_string(rows) + ".seen.png";
      png_write(seen, f.pixels.data(), vga_width, vga_height, error);
      ADD_FAILURE() << "first difference at x " << differ % vga_width << ", y " << differ / vga_width
                    << "; the screen drawn is in " << seen;
    }
  }
}

}  // namespace
