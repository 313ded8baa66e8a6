// The VGA rasterizer: one full 720 x 400 frame from video memory, in both text modes and both
// blink phases, over a page of art-like cells (every code and colour, blinking cells among them).
#include <cstdio>
#include <vector>

#include "bench/bench_timing.h"
#include "console/vga/vga_raster.h"

int main() {
  std::vector<uint8_t> page(8000);
  // Cells that change code and colour at every step, as dense art does; one in 16 blinks.
  for (size_t i = 0; i < 4000; ++i) {
    page[2 * i] = static_cast<uint8_t>(i * 7 + 0xB0);
    page[2 * i + 1] = static_cast<uint8_t>((i * 13) & 0x7F) | (i % 16 == 0 ? 0x80 : 0);
  }
  std::vector<vga_pixel> pixels(static_cast<size_t>(vga_width) * vga_height);
  volatile vga_pixel sink = 0;
  std::printf("VGA rasterizer, one full 720 x 400 frame (fastest of 7 runs):\n");
  for (const int rows : {25, 50})
    for (const bool lit : {true, false}) {
      const double us = microseconds_per_call([&] {
        vga_raster(page.data(), rows, lit, pixels.data());
        sink = sink + pixels[static_cast<size_t>(rows) * 7];
      });
      std::printf("  %d rows, blink %s: %7.1f us\n", rows, lit ? "lit " : "dark", us);
    }
  return 0;
}
