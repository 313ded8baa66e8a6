// The text screen as the VGA drew it: 720 x 400 pixels from the cells of the displayed page.
#pragma once
#include <cstdint>

#include "console/palette.h"  // the blink phase: vga_blink_visible

inline constexpr int vga_width = 720;
inline constexpr int vga_height = 400;
inline constexpr int vga_cell_width = 9;

// One pixel as canvases and PNG files take it: the bytes red, green, blue, alpha in memory.
using vga_pixel = uint32_t;
vga_pixel vga_pixel_of(int color);

// Draws the displayed page (cells of 160 bytes a row; 25 rows in the 8 x 16 font, 50 in the
// 8 x 8 one) into vga_width * vga_height pixels, row after row. A cell's ninth pixel column
// repeats its eighth for the line-drawing codes C0-DF and is background otherwise. Attribute
// bit 7 blinks: while blink_visible is false such a cell shows its background only.
void vga_raster(const uint8_t* page, int rows, bool blink_visible, vga_pixel* out);

// Whether any cell of the page blinks, so that the picture changes with the blink phase.
bool vga_page_blinks(const uint8_t* page, int rows);
