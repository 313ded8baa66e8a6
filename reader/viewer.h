// The article viewer: title and author, 15 lines at a time, percentage read and position gauge.
#pragma once
#include <cstdint>

inline constexpr int16_t viewer_rows = 15;  // lines shown at a time

struct viewer_state {
  float gauge_divisor = 0;  // (lines - 15) / 15 rounded to 32 bits, fixed while the viewer is open
  int16_t gauge_level = 0;  // 0 to 14
  float percent_value = 0;
  char percent_text[5] = {' ', ' ', ' ', ' ', '\0'};
  char gauge_text[2] = {};
};
extern viewer_state viewer;
inline float& gauge_divisor = viewer.gauge_divisor;
inline int16_t& gauge_level = viewer.gauge_level;
inline float& percent_value = viewer.percent_value;
inline char (&percent_text)[5] = viewer.percent_text;
inline char (&gauge_text)[2] = viewer.gauge_text;
void viewer_reset();

// Shows the loaded article with the title and author of the item; returns after Esc, with the
// main screen drawn again and command_key left at Esc.
void article_view(int16_t item);
// Redraws the percentage and the gauge for article_top; leaves viewer_text_window in force.
void viewer_gauge_update();
// The 15 text rows (9 to 23, columns 4 to 74): in force for waiting, scrolling and clearing.
void viewer_text_window();
// The text rows and the frame row below them: a line written on row 15 never scrolls the text.
void viewer_write_window();

// The movement commands (Up, Down, PgUp, PgDn, Home, End); each clears command_key and does
// nothing else at its limit.
void article_line_up();
void article_line_down();
void article_page_up();
void article_page_down();
void article_home();
void article_end();
