/*
 * Packs a grid of cells into a byte code of colour changes, runs and plain characters, and checks
 * such bytes by playing them back. crunch_image refuses unsuitable art with check_art, encodes it
 * row by row, fills it to the wanted length and passes the result to crunch_check before returning
 * it. walk is the one interpreter of the code: crunch_decode and crunch_check both give it
 * callbacks, so they read the bytes alike. The colours in force carry over from cell to cell and
 * row to row, and the encoder must track them exactly as walk would.
 */
#include "cruncher.h"

#include <functional>

namespace {

// Bytes 0-15 set the foreground and 16-23 the background. From 32 on, a byte is the character
// itself, so characters below 32 can be written only as the operand of a run code. The checker
// rejects 28-31.
constexpr uint8_t code_background = 16;
constexpr uint8_t code_next_row = 24;
constexpr uint8_t code_spaces = 25;
constexpr uint8_t code_run = 26;
constexpr uint8_t code_blink = 27;
constexpr uint8_t first_literal = 32;
// A run's length is stored less one in a single byte, so 0-255 stand for 1-256 cells.
constexpr int longest_run = 256;

std::string range_text(int first, int last) {
  return std::to_string(first) + "-" + std::to_string(last);
}

std::string rect_text(const crunch_rect& r) {
  return "rows " + range_text(r.top, r.bottom) + ", columns " + range_text(r.left, r.right);
}

std::string cell_text(int row, int column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

// Columns a row must write: up to its last cell that is not blank.
int row_end(const art_row& row) {
  // A space on a coloured or blinking background is not blank, so it still counts towards the
  // row's end.
  int end = art_columns;
  while (end > 0 && art_blank(row[end - 1])) --end;
  return end;
}

// Cells that one run code can cover: a space's foreground never shows, so it need not match.
bool same_run(art_cell a, art_cell b) {
  if (a.character != b.character) return false;
  // For a space the mask leaves only the background and blink bits to compare.
  const uint8_t mask = a.character == ' ' ? 0xF0 : 0xFF;
  return (a.attribute & mask) == (b.attribute & mask);
}

// The attribute field is what a decoder would hold after reading all of out. Any code that adds
// colour bytes must keep the two in step, or later colour changes go missing.
struct encoder {
  std::vector<uint8_t> out;
  uint8_t attribute = 0;

  void colors_for(art_cell c) {
    if (c.character != ' ' && (c.attribute & 0x0F) != (attribute & 0x0F)) out.push_back(c.attribute & 0x0F);
    if ((c.attribute & 0x70) != (attribute & 0x70)) out.push_back(code_background + ((c.attribute >> 4) & 7));
    // The blink code is a toggle, not a setting, so it may be sent only when the bit really
    // differs.
    if ((c.attribute & 0x80) != (attribute & 0x80)) out.push_back(code_blink);
    const uint8_t mask = c.character == ' ' ? 0xF0 : 0xFF;
    // A space sends no foreground code, so the old foreground stays in force. With 0x07 in force,
    // a space of 0x14 sends only code 17 and leaves 0x17.
    attribute = static_cast<uint8_t>((attribute & ~mask) | (c.attribute & mask));
  }

  void run(uint8_t character, int count) {
    while (count > 0) {
      // Long runs are split: 300 cells of one character become a run of 256 and one of 44, stored
      // with counts 255 and 43.
      const int n = std::min(count, longest_run);
      count -= n;
      // A run code costs three bytes, so up to three equal characters go out as themselves. Spaces
      // have a two-byte code and use it from two on. A character below 32 fails the first test,
      // since as a plain byte it would be read as a command.
      if (character >= first_literal && (n == 1 || (character != ' ' && n <= 3))) {
        out.insert(out.end(), static_cast<size_t>(n), character);
      } else if (character == ' ') {
        out.insert(out.end(), {code_spaces, static_cast<uint8_t>(n - 1)});
      } else {
        out.insert(out.end(), {code_run, static_cast<uint8_t>(n - 1), character});
      }
    }
  }

  void row(const art_row& cells, int end) {
    for (int c = 0; c < end;) {
      // The run grows as far as the cells match its first one, whose colours and character then
      // stand for all of them. An end of 0 writes nothing.
      int next = c + 1;
      while (next < end && same_run(cells[c], cells[next])) ++next;
      colors_for(cells[c]);
      run(cells[c].character, next - c);
      c = next;
    }
  }
};

// The colours of the first cell written, so that the opening codes are the ones it needs.
void opening_colors(encoder& e, const art_image& art) {
  uint8_t foreground = 0x07;
  uint8_t background = 0;
  bool first = true;
  bool found = false;
  for (const art_row& row : art.rows) {
    const int end = row_end(row);
    for (int c = 0; c < end && !found; ++c) {
      // The background comes from the very first cell written, but the foreground from the first
      // that is not a space, since spaces before it do not show one. Art without any cell to write
      // keeps light grey on black.
      if (first) background = row[c].attribute & 0xF0;
      first = false;
      found = row[c].character != ' ';
      if (found) foreground = row[c].attribute & 0x0F;
    }
  }
  e.out.push_back(foreground);
  e.out.push_back(code_background + ((background >> 4) & 7));
  // A decoder starts with blink off, so one toggle switches it on.
  if (background & 0x80) e.out.push_back(code_blink);
  e.attribute = foreground | background;
}

// Faults of the art itself, told in the artist's terms before anything is crunched.
void check_art(const art_image& art, const crunch_layout& layout) {
  for (int r = 0; r < static_cast<int>(art.rows.size()); ++r) {
    const art_row& row = art.rows[static_cast<size_t>(r)];
    const int end = row_end(row);
    // Blank rows write nothing, so they are allowed even outside the layout's rows.
    if (end == 0) continue;
    if (r + 1 < layout.first_row || r + 1 > layout.last_row)
      throw crunch_error(layout.name + ": row " + std::to_string(r + 1) + " has art, but only rows " +
                         range_text(layout.first_row, layout.last_row) + " may be written");
    for (int c = 0; c < end; ++c) {
      if (!layout.blink_allowed && (row[c].attribute & 0x80))
        throw crunch_error(layout.name + ": blink at " + cell_text(r + 1, c + 1) +
                           ", not allowed in this image");
    }
    for (const crunch_rect& area : layout.reserved) {
      // The area counts from 1, so area.left > end means that the row stops before reaching it.
      if (r + 1 < area.top || r + 1 > area.bottom || area.left > end) continue;
      // The search always stops before end, because the row's last cell is not blank. It starts at
      // the area's left edge, so the cell found lies either inside the area or to its right.
      int c = area.left - 1;  // the first cell of art from the area's left edge on
      while (c < end && art_blank(row[c])) ++c;
      if (c < area.right)
        throw crunch_error(layout.name + ": the " + (area.blank_allowed ? "blank" : "reserved") +
                           " area at " + rect_text(area) + " has art at " + cell_text(r + 1, c + 1));
      // With an area in columns 10-20 and art at column 30, the row would write spaces through the
      // area. That suits an area that may be blank but not one that must stay unwritten.
      if (!area.blank_allowed)  // a row writes every cell up to its last one
        throw crunch_error(layout.name + ": row " + std::to_string(r + 1) + " has art at column " +
                           std::to_string(c + 1) + ", so it writes across the reserved area at " +
                           rect_text(area));
    }
  }
}

// One pass over crunched bytes: on_code sees every code with its index, on_cell every cell
// written (row and column from 0; columns past 80 as the decoder writes them into the next row).
struct walk_result {
  int row_advances = 0;
};

// on_code runs before any cell of the same code is reported, and operands never reach it as codes.
// crunch_check relies on this to refuse a bad code before its cells.
walk_result walk(const std::vector<uint8_t>& bytes, const std::function<void(size_t, uint8_t)>& on_code,
                 const std::function<void(size_t, int, int, art_cell)>& on_cell) {
  walk_result result;
  uint8_t attribute = 0;
  int row = 0;
  int column = 0;
  auto put = [&](size_t at, uint8_t character, int count) {
    // The column is not wrapped at 80 here; each caller decides what a larger one means.
    for (int k = 0; k < count; ++k) on_cell(at, row, column++, {character, attribute});
  };
  const size_t n = bytes.size();
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = bytes[i];
    on_code(i, b);
    if (b < code_background) {
      attribute = static_cast<uint8_t>((attribute & 0xF0) | b);
    } else if (b < code_next_row) {
      // The mask 0x8F keeps the foreground and the blink bit.
      attribute = static_cast<uint8_t>((attribute & 0x8F) | ((b - code_background) << 4));
    } else if (b == code_next_row) {
      ++row;
      column = 0;
      ++result.row_advances;
    } else if (b == code_spaces) {
      // A run without all its operands writes no cell. The index still skips them, which ends the
      // loop.
      if (i + 1 < n) put(i, ' ', bytes[i + 1] + 1);
      ++i;
    } else if (b == code_run) {
      if (i + 2 < n) put(i, bytes[i + 2], bytes[i + 1] + 1);
      i += 2;
    } else if (b == code_blink) {
      attribute ^= 0x80;
    } else if (b >= first_literal) {
      put(i, b, 1);
    }
  }
  return result;
}

}  // namespace

crunch_canvas crunch_decode(const std::vector<uint8_t>& bytes, const std::string& name) {
  crunch_canvas canvas;
  auto on_cell = [&](size_t, int row, int column, art_cell c) {
    // Cells past column 80 fold into the next row: row 3, column 85 gives 325, which is row 4,
    // column 5.
    const int linear = row * art_columns + column;
    if (linear / art_columns >= art_max_rows)
      throw crunch_error(name + ": the image goes below row " + std::to_string(art_max_rows));
    const auto r = static_cast<size_t>(linear / art_columns);
    const auto column_at = static_cast<size_t>(linear % art_columns);
    // Both grids grow together, so written has an entry for each row of cells.
    if (canvas.cells.size() <= r) {
      canvas.cells.resize(r + 1);
      canvas.written.resize(r + 1);
    }
    canvas.cells[r][column_at] = c;
    canvas.written[r][column_at] = true;
  };
  canvas.row_advances = walk(
                            bytes, [](size_t, uint8_t) {}, on_cell)
                            .row_advances;
  return canvas;
}

void crunch_check(const std::vector<uint8_t>& bytes, const crunch_layout& layout) {
  // Each fault throws at once, also from inside the callbacks, which ends the walk at the first
  // one.
  auto fault = [&](const std::string& what) { throw crunch_error(layout.name + ": " + what); };
  const size_t n = bytes.size();
  if (n > crunch_max_length) fault(std::to_string(n) + " bytes, more than 65,535");
  if (layout.length != 0 && n != layout.length)
    fault(std::to_string(n) + " bytes, the catalogue says " + std::to_string(layout.length));
  bool foreground_set = false;
  bool background_set = false;
  int first_written = 0;
  int last_written = 0;
  auto on_code = [&](size_t at, uint8_t b) {
    if (b < code_background) foreground_set = true;
    if (b >= code_background && b < code_next_row) background_set = true;
    if (b == code_blink && !layout.blink_allowed)
      fault("blink toggle at byte " + std::to_string(at) + ", not allowed in this image");
    if (b > code_blink && b < first_literal)
      fault("code " + std::to_string(b) + " at byte " + std::to_string(at) + " (codes 28-31 are not used)");
    if ((b == code_spaces && at + 1 >= n) || (b == code_run && at + 2 >= n))
      fault("run code at byte " + std::to_string(at) + " without its operands");
  };
  auto on_cell = [&](size_t at, int row, int column, art_cell c) {
    if (!foreground_set || !background_set)
      fault("a character at byte " + std::to_string(at) + " before the foreground and background are set");
    // This comes before the area tests, so they only see columns that exist on the screen.
    if (column >= art_columns) fault("row " + std::to_string(row + 1) + " goes past column 80");
    if (row + 1 < layout.first_row || row + 1 > layout.last_row)
      fault("row " + std::to_string(row + 1) + " written, but only rows " +
            range_text(layout.first_row, layout.last_row) + " may be written");
    for (const crunch_rect& r : layout.reserved) {
      if (row + 1 < r.top || row + 1 > r.bottom || column + 1 < r.left || column + 1 > r.right) continue;
      if (!r.blank_allowed)
        fault("the reserved area at " + rect_text(r) + " is written at " + cell_text(row + 1, column + 1));
      if (!art_blank(c))
        fault("the blank area at " + rect_text(r) + " has art at " + cell_text(row + 1, column + 1));
    }
    // Rows count from 1 here, so 0 means that nothing was written yet. walk never moves up, so the
    // latest row is also the lowest on the screen.
    if (first_written == 0) first_written = row + 1;
    last_written = row + 1;
  };
  const walk_result result = walk(bytes, on_code, on_cell);
  if (result.row_advances != layout.canvas_rows)
    fault(std::to_string(result.row_advances) + " row advances, the canvas has " +
          std::to_string(layout.canvas_rows) + " rows");
  if (n > 0 && bytes[n - 1] != code_next_row) fault("the image does not end with its row advances");
  if (first_written == 0)
    fault("writes no row, the catalogue says rows " + range_text(layout.first_row, layout.last_row));
  // Only the first and last rows are compared; unwritten rows between them are fine.
  if (first_written != layout.first_row || last_written != layout.last_row)
    fault("writes rows " + range_text(first_written, last_written) + ", the catalogue says rows " +
          range_text(layout.first_row, layout.last_row));
}

std::vector<uint8_t> crunch_image(const art_image& art, const crunch_layout& layout, size_t* art_length) {
  if (layout.length > crunch_max_length)
    throw crunch_error(layout.name + ": a length of " + std::to_string(layout.length) +
                       " bytes, more than 65,535");
  check_art(art, layout);
  encoder e;
  opening_colors(e, art);
  const int rows = static_cast<int>(art.rows.size());
  // Filling goes in after the last row with art, ahead of its row advance, or after the opening
  // colours if no row has any. No colour code follows that place, so the encoder's final attribute
  // is the one in force there.
  size_t fill_at = e.out.size();
  for (int r = 0; r < layout.canvas_rows; ++r) {
    if (r < rows) {
      const art_row& row = art.rows[static_cast<size_t>(r)];
      e.row(row, row_end(row));
      if (row_end(row) > 0) fill_at = e.out.size();
    }
    // Blank rows and rows past the end of the art get their advance as well, so the count comes to
    // canvas_rows.
    e.out.push_back(code_next_row);
  }
  const size_t natural = e.out.size();
  // Set before the length tests, so a caller learns the art's length even when they throw.
  if (art_length) *art_length = natural;
  if (natural > crunch_max_length)
    throw crunch_error(layout.name + ": crunches to " + std::to_string(natural) + " bytes, more than 65,535");
  if (layout.length != 0) {
    if (natural > layout.length)
      throw crunch_error(layout.name + ": crunches to " + std::to_string(natural) +
                         " bytes, over its length of " + std::to_string(layout.length) + " by " +
                         std::to_string(natural - layout.length) + ": rework the art");
    const size_t filling = layout.length - natural;
    // For a length of 4,000, up to 199 bytes of filling pass and 200 are refused.
    if (static_cast<double>(filling) >= crunch_max_filling * static_cast<double>(layout.length))
      throw crunch_error(layout.name + ": crunches to " + std::to_string(natural) +
                         " bytes of its length of " + std::to_string(layout.length) + ": " +
                         std::to_string(filling) + " bytes of filling are 5% or more, the art is too thin");
    // Repeating the foreground code in force changes nothing on the screen.
    e.out.insert(e.out.begin() + static_cast<std::ptrdiff_t>(fill_at), filling, e.attribute & 0x0F);
  }
  // Replays the finished bytes, filling included, so an encoding that breaks the layout is never
  // returned.
  crunch_check(e.out, layout);
  return e.out;
}
