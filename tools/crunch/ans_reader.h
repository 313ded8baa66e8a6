// Reads .ANS art (code page 437 bytes and the escape codes that ANSI editors write) into cells.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

inline constexpr int art_columns = 80;
// No screen of the reader is taller; the reader refuses art that goes further down.
inline constexpr int art_max_rows = 1000;

// Every fault of the tools, with the file it concerns at the head of the message.
struct crunch_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct art_cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;  // foreground bits 0-3, background bits 4-6, blink bit 7
  bool operator==(const art_cell&) const = default;
};

// A row of cells, indexed by column from 0 as an int too (the art's arithmetic is in ints).
struct art_row : std::array<art_cell, art_columns> {
  using std::array<art_cell, art_columns>::operator[];
  art_cell& operator[](int column) { return (*this)[static_cast<size_t>(column)]; }
  const art_cell& operator[](int column) const { return (*this)[static_cast<size_t>(column)]; }
};
// Rows of art, indexed by row from 0 as an int too.
struct art_rows : std::vector<art_row> {
  using std::vector<art_row>::vector;
  using std::vector<art_row>::operator[];
  art_row& operator[](int row) { return (*this)[static_cast<size_t>(row)]; }
  const art_row& operator[](int row) const { return (*this)[static_cast<size_t>(row)]; }
};

// The art as the screen shows it; rows[0] is row 1. Rows below the last one reached are blank.
struct art_image {
  art_rows rows;
};

// The data of an .ANS file without its SAUCE record and comment block, up to a Ctrl-Z.
size_t ans_data_length(const uint8_t* data, size_t size);

// Interprets the data like a DOS console with an ANSI driver: wrap at column 80, bold is the
// bright foreground, blink is bit 7. Throws crunch_error (naming the file) past art_max_rows.
// With screen_rows, the screen has that many rows, and a line feed or a wrap on its last row
// scrolls it up a row, as the console and the viewers do; without, it grows downwards.
art_image ans_read(const uint8_t* data, size_t size, const std::string& name, int screen_rows = 0);

// The whole file, or crunch_error naming it.
std::vector<uint8_t> file_read(const std::string& path);
// Writes the whole file, or crunch_error naming it.
void file_write(const std::string& path, const std::vector<uint8_t>& bytes);
