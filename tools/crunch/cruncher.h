// Crunches art into the screen decoder's format and checks crunched images against their
// catalogue row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ans_reader.h"

inline constexpr size_t crunch_max_length = 65535;
// Filling of this share of the length or more means the art is too thin for its place.
inline constexpr double crunch_max_filling = 0.05;

// A rectangle of the screen, rows and columns from 1, both ends included.
struct crunch_rect {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;
  bool blank_allowed = false;  // false: no cell written; true: only blank cells (space on black)
};

// What the catalogue asks of one image.
struct crunch_layout {
  std::string name;      // the file, for messages
  size_t length = 0;     // exact length in bytes; 0 takes the art's own length, unfilled
  int canvas_rows = 25;  // row advances in the image
  int first_row = 1;     // rows written: the first and the last must be written, none outside
  int last_row = 25;
  std::vector<crunch_rect> reserved;
  bool blink_allowed = false;
};

// A space on a black background without blink: what a row need not write at its end.
inline bool art_blank(art_cell c) {
  return c.character == ' ' && (c.attribute & 0xF0) == 0;
}

inline bool art_row_blank(const art_row& row) {
  for (art_cell c : row)
    if (!art_blank(c)) return false;
  return true;
}

// The art crunched and filled to layout.length, checked with crunch_check; throws crunch_error.
// art_length, if given, receives the length before filling.
std::vector<uint8_t> crunch_image(const art_image& art, const crunch_layout& layout,
                                  size_t* art_length = nullptr);

// Throws crunch_error naming layout.name and the first fault of the crunched bytes.
void crunch_check(const std::vector<uint8_t>& bytes, const crunch_layout& layout);

// A decoded image: the cells it wrote and which of them it wrote.
struct crunch_canvas {
  art_rows cells;  // unwritten cells blank, light grey on black
  std::vector<std::array<bool, art_columns>> written;
  int row_advances = 0;
};

// Decodes crunched bytes like the screen decoder, clipped to 80 columns (the check reports
// what would go past). Throws crunch_error past art_max_rows.
crunch_canvas crunch_decode(const std::vector<uint8_t>& bytes, const std::string& name);
