// Any bytes read as .ANS art must give a picture without faults, and crunching that picture
// must decode to the same cells.
#include <cstdlib>

#include "ans_reader.h"
#include "cruncher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  art_image art;
  try {
    art = ans_read(data, size, "fuzz.ans");
  } catch (const crunch_error&) {
    return 0;  // art below the last row is refused, which is what must happen
  }
  for (art_row& row : art.rows)
    for (art_cell& c : row) c.attribute &= 0x7F;  // blink is allowed in one image only
  crunch_layout layout{.name = "fuzz.ans", .canvas_rows = static_cast<int>(art.rows.size())};
  layout.last_row = layout.canvas_rows;
  while (layout.last_row > 0 && art_row_blank(art.rows[layout.last_row - 1])) --layout.last_row;
  while (layout.first_row <= layout.last_row && art_row_blank(art.rows[layout.first_row - 1]))
    ++layout.first_row;
  if (layout.last_row == 0) return 0;
  std::vector<uint8_t> bytes;
  try {
    bytes = crunch_image(art, layout);
  } catch (const crunch_error&) {
    return 0;  // more than 65,535 bytes
  }
  const crunch_canvas canvas = crunch_decode(bytes, layout.name);
  for (int r = 0; r < layout.last_row; ++r) {
    for (int c = 0; c < art_columns; ++c) {
      const art_cell want = art.rows[r][c];
      const bool written = r < static_cast<int>(canvas.cells.size()) && canvas.written[r][c];
      if (!written) {
        if (!art_blank(want)) std::abort();
        continue;
      }
      const art_cell got = canvas.cells[r][c];
      const uint8_t mask = want.character == ' ' ? 0xF0 : 0xFF;
      if (got.character != want.character || (got.attribute & mask) != (want.attribute & mask)) std::abort();
    }
  }
  return 0;
}
