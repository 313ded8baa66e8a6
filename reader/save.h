// F10 in the viewer: the article being read appended to "Articles.Nx2" under a small header.
#pragma once
#include <cstdint>

// Appends one record for the item's article and reports the outcome on row 25 from column 20;
// returns with command_key 0 and viewer_text_window in force.
void article_save(int16_t item);
