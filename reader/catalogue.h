// The table of contents: where each article of menus 1 to 4 lies in the data file.
#pragma once
#include <cstdint>

void catalogue_open_item(int16_t menu, int16_t item);
