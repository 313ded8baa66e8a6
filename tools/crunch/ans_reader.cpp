/*
 * Turns the bytes of an .ANS file into a grid of character and attribute cells by playing them to
 * a small model of a text screen. ans_read cuts the trailing metadata off with ans_data_length,
 * then hands each byte on as a cell, a line control or the start of an escape sequence. All the
 * helpers work on one reader struct, which holds the cursor, the colours and the growing image.
 * Rows come into being only when a character is put in them, so cursor moves and erasing never
 * lengthen the art. Whole-file reading and writing for the tools sit at the end.
 */
#include "ans_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t sauce_size = 128;
constexpr size_t comment_line = 64;
constexpr uint8_t ctrl_z = 0x1A;
constexpr uint8_t escape = 0x1B;
constexpr int max_parameter = 9999;  // larger counts move no further on an 80-column screen
constexpr int max_parameters = 16;

// ANSI colour numbers 0-7 (black, red, green, yellow, blue, magenta, cyan, white) as PC colours.
constexpr uint8_t pc_color[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The column stays within 0-79 between calls. The row may stand at art_max_rows, one past the last
// valid row, and that is no fault until a character is put there. The name is held by reference,
// so it must outlive the reader.
struct reader {
  const std::string& name;
  int screen_rows;  // 0: the screen grows downwards
  art_image image;
  int row = 0;  // from 0
  int column = 0;
  int saved_row = 0;
  int saved_column = 0;
  int foreground = 7;  // ANSI numbers
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// Reverse swaps the two colours before bold and blink are added, so bold brightens whichever
// colour ends up in front. Bold ANSI red (1) on black becomes 4 | 8 = 0x0C; plain reversed white
// on black becomes 0x70.
uint8_t attribute_of(const reader& r) {
  int fg = pc_color[r.foreground];
  int bg = pc_color[r.background];
  if (r.reverse) std::swap(fg, bg);
  return static_cast<uint8_t>(fg | (r.bold ? 0x08 : 0) | (bg << 4) | (r.blink ? 0x80 : 0));
}

art_row& row_at(reader& r, int row) {
  if (row >= art_max_rows)
    throw crunch_error(r.name + ": the art goes below row " + std::to_string(art_max_rows));
  const auto at = static_cast<size_t>(row);
  // Rows skipped by cursor moves are filled in with default cells here. The resize can move all
  // rows in memory, so a reference from an earlier call must not be kept.
  if (r.image.rows.size() <= at) r.image.rows.resize(at + 1);
  return r.image.rows[at];
}

// To the start of the next row; on the last row of a fixed screen, everything moves up a row.
void next_row(reader& r) {
  r.column = 0;
  if (r.screen_rows > 0 && r.row == r.screen_rows - 1) {
    // The cursor stays on the last row, whose cells have moved up with the rest. The image is now
    // a row shorter, and row_at adds a blank row again at the next character.
    if (!r.image.rows.empty()) r.image.rows.erase(r.image.rows.begin());
    return;
  }
  // Stopping at art_max_rows lets a file end in surplus line feeds; only a character down there
  // makes row_at throw.
  r.row = std::min(art_max_rows, r.row + 1);
}

void put_character(reader& r, uint8_t character) {
  row_at(r, r.row)[r.column] = {character, attribute_of(r)};
  // The wrap comes as soon as column 80 is filled, so a line feed after a full row moves down a
  // second row.
  if (++r.column == art_columns) next_row(r);
}

// Blanks columns first..last (from 0) of a row in the current colours, as the console does.
void erase(reader& r, int row, int first, int last) {
  if (row >= static_cast<int>(r.image.rows.size())) return;  // rows never reached are blank
  for (int c = first; c <= last; ++c) r.image.rows[static_cast<size_t>(row)][c] = {' ', attribute_of(r)};
}

void set_graphics(reader& r, const std::vector<int>& parameters) {
  // Parameters take effect from left to right, so 0;1;31 resets first and then sets bold red. Bold
  // is kept apart from the colour: a later 32 alone gives bright green. Unknown numbers are passed
  // over.
  for (int p : parameters) {
    if (p == 0) {
      r.foreground = 7;
      r.background = 0;
      r.bold = r.blink = r.reverse = false;
    } else if (p == 1) {
      r.bold = true;
    } else if (p == 5 || p == 6) {
      r.blink = true;
    } else if (p == 7) {
      r.reverse = true;
    } else if (p == 22) {
      r.bold = false;
    } else if (p == 25) {
      r.blink = false;
    } else if (p == 27) {
      r.reverse = false;
    } else if (p >= 30 && p <= 37) {
      r.foreground = p - 30;
    } else if (p == 39) {
      r.foreground = 7;
    } else if (p >= 40 && p <= 47) {
      r.background = p - 40;
    } else if (p == 49) {
      r.background = 0;
    }
  }
}

void control_sequence(reader& r, uint8_t final, const std::vector<int>& parameters) {
  // A missing or zero parameter takes the fallback, so ESC [ A and ESC [ 0 A both move up one row.
  auto count = [&](size_t i, int fallback) {
    return i < parameters.size() && parameters[i] > 0 ? parameters[i] : fallback;
  };
  const int n = count(0, 1);
  switch (final) {
    case 'A':
      r.row = std::max(0, r.row - n);
      break;
    case 'B':
      r.row = std::min(art_max_rows, r.row + n);
      break;
    case 'C':
      r.column = std::min(art_columns - 1, r.column + n);
      break;
    case 'D':
      r.column = std::max(0, r.column - n);
      break;
    case 'H':
    case 'f':
      // Positions in the sequence count from 1, the reader's from 0: 5;10 goes to row 4, column 9.
      // Too large a column lands on the last one.
      r.row = std::min(art_max_rows, count(0, 1) - 1);
      r.column = std::min(art_columns, count(1, 1)) - 1;
      break;
    case 's':
      r.saved_row = r.row;
      r.saved_column = r.column;
      break;
    case 'u':
      r.row = r.saved_row;
      r.column = r.saved_column;
      break;
    case 'J': {
      // The parameter is read directly, not through count, because 0 is a mode of its own here.
      const int mode = parameters.empty() ? 0 : parameters[0];
      const int rows = static_cast<int>(r.image.rows.size());
      if (mode == 2) {
        // Clearing the screen blanks the cells but keeps the rows, so the image does not get
        // shorter.
        for (int row = 0; row < rows; ++row) erase(r, row, 0, art_columns - 1);
        r.row = r.column = 0;
      } else if (mode == 0) {
        erase(r, r.row, r.column, art_columns - 1);
        for (int row = r.row + 1; row < rows; ++row) erase(r, row, 0, art_columns - 1);
      } else if (mode == 1) {
        for (int row = 0; row < r.row; ++row) erase(r, row, 0, art_columns - 1);
        erase(r, r.row, 0, r.column);
      }
      break;
    }
    case 'K': {
      const int mode = parameters.empty() ? 0 : parameters[0];
      if (mode == 0) erase(r, r.row, r.column, art_columns - 1);
      if (mode == 1) erase(r, r.row, 0, r.column);
      if (mode == 2) erase(r, r.row, 0, art_columns - 1);
      break;
    }
    case 'm':
      set_graphics(r, parameters.empty() ? std::vector<int>{0} : parameters);
      break;
    default:
      break;  // modes, scrolling regions and the like change no cell of the art
  }
  if (r.screen_rows > 0) r.row = std::min(r.row, r.screen_rows - 1);  // moves stop at the bottom
}

// Reads the sequence after ESC [ from data[i]; returns the index after it.
size_t read_control_sequence(reader& r, const uint8_t* data, size_t size, size_t i) {
  std::vector<int> parameters;
  int value = 0;
  bool have_value = false;
  bool private_mode = false;
  for (; i < size; ++i) {
    const uint8_t b = data[i];
    if (b >= '0' && b <= '9') {
      // Capping at every digit also keeps the next value * 10 far from overflowing an int, however
      // many digits follow.
      value = std::min(max_parameter, value * 10 + (b - '0'));
      have_value = true;
    } else if (b == ';') {
      // An empty place counts as 0, so 1;;5 gives 1, 0, 5. Parameters past the sixteenth are
      // dropped while the sequence is still read to its end.
      if (parameters.size() < max_parameters) parameters.push_back(have_value ? value : 0);
      value = 0;
      have_value = false;
    } else if (b >= 0x3C && b <= 0x3F) {
      // One of < = > ? marks a private sequence such as ESC [ ? 7 h. It is read to its final byte
      // and then has no effect.
      private_mode = true;
    } else if (b >= 0x40 && b <= 0x7E) {
      if ((have_value || !parameters.empty()) && parameters.size() < max_parameters)
        parameters.push_back(have_value ? value : 0);
      if (!private_mode) control_sequence(r, b, parameters);
      return i + 1;
    } else if (b < 0x20 || b > 0x7E) {
      // The byte is left unread for ans_read, so an ESC here can start a new sequence.
      return i;  // not a sequence after all: the byte is art again
    }
  }
  // Data that ends inside a sequence drops it; the returned index ends the caller's loop.
  return i;
}

}  // namespace

size_t ans_data_length(const uint8_t* data, size_t size) {
  size_t end = size;
  if (size >= sauce_size && std::memcmp(data + size - sauce_size, "SAUCE", 5) == 0) {
    end = size - sauce_size;
    // Byte 104 of the SAUCE record holds the number of comment lines. Two lines make a block of 5
    // + 2 * 64 = 133 bytes just before the record. Testing end >= block first keeps the
    // subtraction from wrapping below zero.
    const size_t comments = data[size - sauce_size + 104];
    const size_t block = 5 + comment_line * comments;
    if (comments > 0 && end >= block && std::memcmp(data + end - block, "COMNT", 5) == 0) end -= block;
  }
  // The first Ctrl-Z ends the art wherever it stands. Without one, find returns its end pointer
  // and the length is simply end.
  const uint8_t* stop = std::find(data, data + end, ctrl_z);
  return static_cast<size_t>(stop - data);
}

art_image ans_read(const uint8_t* data, size_t size, const std::string& name, int screen_rows) {
  reader r{name, screen_rows, {}};
  const size_t end = ans_data_length(data, size);
  size_t i = 0;
  while (i < end) {
    const uint8_t b = data[i++];
    if (b == escape) {
      // An ESC without a [ after it is dropped, and the byte that follows is treated as usual.
      // Control bytes other than ESC, CR and LF reach put_character, as code page 437 has glyphs
      // for them.
      if (i < end && data[i] == '[') i = read_control_sequence(r, data, end, i + 1);
    } else if (b == '\r') {
      r.column = 0;
    } else if (b == '\n') {
      next_row(r);
    } else {
      put_character(r, b);
    }
  }
  // The image is a member of a local object, so without the move it would be copied.
  return std::move(r.image);
}

std::vector<uint8_t> file_read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw crunch_error(path + ": cannot be opened");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void file_write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The flush pushes out buffered bytes before the test, so a late write error is seen. A file
  // that failed to open is caught here too, because the stream stays in its failed state.
  if (!out.flush()) throw crunch_error(path + ": cannot be written");
}
