/*
 * Moves pixels between memory and PNG files through libpng's simplified API. A screen is first
 * rasterized from video_ram into a pixel buffer, which then takes the same path as pixels handed
 * in by a caller. Writing drops each pixel's top byte, while reading asks for four channels.
 * Failures come back as false, with the path and libpng's message in error.
 */
#include "png_file.h"

#include <png.h>

#include <cstring>

#include "console/video.h"

bool png_write(const std::string& path, const vga_pixel* pixels, int width, int height, std::string& error) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // Red sits in the pixel's low byte: 0x00332211 is stored as 11, 22, 33.
  for (size_t i = 0; i < rgb.size() / 3; ++i) {
    const vga_pixel p = pixels[i];
    rgb[3 * i] = static_cast<uint8_t>(p);
    rgb[3 * i + 1] = static_cast<uint8_t>(p >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(p >> 16);
  }
  png_image image;
  // libpng needs the struct zeroed, with its version set, before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    return false;
  }
  return true;
}

bool png_read(const std::string& path, png_picture& picture, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    return false;
  }
  // Set after the header is read, because that call fills in the file's own format; libpng then
  // converts to this one.
  image.format = PNG_FORMAT_RGBA;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool png_write_screen(const std::string& path, bool blink_visible, std::string& error) {
  std::vector<vga_pixel> pixels(static_cast<size_t>(vga_width) * vga_height);
  vga_raster(video_ram, con.rows, blink_visible, pixels.data());
  return png_write(path, pixels.data(), vga_width, vga_height, error);
}
