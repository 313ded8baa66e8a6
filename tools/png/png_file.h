// PNG files of rasterized screens: written for previews and the replay tool, read back by tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "console/vga/vga_raster.h"

// Writes width x height pixels as an 8-bit RGB PNG. On failure returns false with a reason.
bool png_write(const std::string& path, const vga_pixel* pixels, int width, int height, std::string& error);

struct png_picture {
  int width = 0;
  int height = 0;
  std::vector<vga_pixel> pixels;
};
// Reads any PNG as pixels. On failure returns false with a reason.
bool png_read(const std::string& path, png_picture& picture, std::string& error);

// The VGA screen of video_ram as the display shows it now, in one PNG.
bool png_write_screen(const std::string& path, bool blink_visible, std::string& error);
