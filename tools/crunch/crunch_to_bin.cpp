// crunch_to_bin: decodes a crunched image into a .BIN file (character and attribute, 160 bytes
// a row) for previews and checks with the scene's viewers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ans_reader.h"
#include "cruncher.h"

// Reads the options, decodes the whole image into memory and writes it as a fixed number of full
// rows. Returns 2 for wrong usage and 1 for a fault.
int main(int argc, char** argv) {
  int rows = 0;
  std::string files[2];
  int file_count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rows" && i + 1 < argc) {
      rows = std::atoi(argv[++i]);
    } else if (!arg.starts_with("--") && file_count < 2) {
      files[file_count++] = arg;
    } else {
      // An unknown option, a --rows without its value or a third file pushes the count to 3, which
      // the test below turns into the usage message.
      file_count = 3;
    }
  }
  if (file_count != 2 || rows < 0 || rows > art_max_rows) {
    std::fprintf(stderr,
                 "usage: crunch_to_bin [--rows N] INPUT OUTPUT.bin\n"
                 "  --rows N   rows to write (default: the rows written, at least 25)\n");
    return 2;
  }
  try {
    const crunch_canvas canvas = crunch_decode(file_read(files[0]), files[0]);
    if (rows == 0) rows = std::max(25, static_cast<int>(canvas.cells.size()));
    std::vector<uint8_t> bin;
    // Two bytes a cell: 25 rows take 25 * 80 * 2 = 4,000 bytes.
    bin.reserve(static_cast<size_t>(rows) * art_columns * 2);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < art_columns; ++c) {
        // Rows past the decoded ones come out as default blank cells; decoded rows past the wanted
        // number are left out.
        const art_cell cell =
            r < static_cast<int>(canvas.cells.size()) ? canvas.cells[static_cast<size_t>(r)][c] : art_cell{};
        bin.push_back(cell.character);
        bin.push_back(cell.attribute);
      }
    }
    file_write(files[1], bin);
    return 0;
  } catch (const crunch_error& e) {
    std::fprintf(stderr, "crunch_to_bin: %s\n", e.what());
    return 1;
  }
}
