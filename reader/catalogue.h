// The table of contents: where each article of menus 1 to 4 lies in the data file.
#pragma once
#include <cstdint>

// Where an article lies in the data file, and its number of lines.
struct catalogue_row {
  int16_t menu;
  int16_t item;
  int32_t position;  // byte offset in the data file, as stored
  int16_t lines;
};
// In file order; made by the build together with the data file (tools/issue_pack).
extern const catalogue_row catalogue_rows[20];

void catalogue_open_item(int16_t menu, int16_t item);
