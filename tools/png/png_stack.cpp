// nocturnia_png_stack: one PNG made of pixel-row bands of others, top to bottom, all of one
// width; the previews of the tall pictures are stacked from the screens they scroll through.
//
//   nocturnia_png_stack OUT.png FILE:FIRST_ROW:ROWS...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "png_file.h"

// Bands gather in memory and the output is written last, so a rejected piece leaves an existing
// OUT.png untouched. Returns 2 for malformed arguments, 1 when a picture fails.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: nocturnia_png_stack OUT.png FILE:FIRST_ROW:ROWS...\n");
    return 2;
  }
  std::vector<vga_pixel> out;
  int width = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string piece = argv[i];
    // Searching from the right lets the path itself hold colons: "a:b.png:10:5" gives file
    // "a:b.png", first row 10 and 5 rows.
    const size_t second = piece.rfind(':'), first = piece.rfind(':', second - 1);
    if (second == std::string::npos || first == std::string::npos || first == 0) {
      std::fprintf(stderr, "nocturnia_png_stack: '%s' is not FILE:FIRST_ROW:ROWS\n", argv[i]);
      return 2;
    }
    const int from = std::atoi(piece.c_str() + first + 1), rows = std::atoi(piece.c_str() + second + 1);
    png_picture picture;
    std::string error;
    if (!png_read(piece.substr(0, first), picture, error)) {
      std::fprintf(stderr, "nocturnia_png_stack: %s\n", error.c_str());
      return 1;
    }
    // Zero means no piece has been read yet; the first picture sets the width for the rest.
    if (width == 0) width = picture.width;
    if (picture.width != width || from < 0 || rows < 0 || from + rows > picture.height) {
      std::fprintf(stderr, "nocturnia_png_stack: '%s' lies outside its picture or differs in width\n",
                   argv[i]);
      return 1;
    }
    // Rows lie one after another, so a band is one contiguous run: at width 720, first row 2 and 3
    // rows copy pixels 1440 up to, not including, 3600.
    out.insert(out.end(), picture.pixels.begin() + static_cast<long>(from) * width,
               picture.pixels.begin() + static_cast<long>(from + rows) * width);
  }
  std::string error;
  if (!png_write(argv[1], out.data(), width, static_cast<int>(out.size() / static_cast<size_t>(width)),
                 error)) {
    std::fprintf(stderr, "nocturnia_png_stack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
