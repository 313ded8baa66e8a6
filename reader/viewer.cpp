#include "reader/viewer.h"

#include <algorithm>
#include <cstring>

#include "commands/commands.h"
#include "commands/screen_reset.h"
#include "commands/state.h"
#include "console/text.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "reader/names.h"
#include "reader/save.h"
#include "screens/catalogue.h"
#include "screens/crunch.h"
#include "screens/pages.h"
#include "screens/transitions.h"

viewer_state viewer;

void viewer_reset() {
  viewer = {};
}

namespace {
constexpr int16_t page_step = viewer_rows - 1;  // one line of the old page stays in view
constexpr int16_t gauge_top_row = 9;
constexpr int16_t gauge_bottom_row = 23;
constexpr int16_t gauge_column = 78;
constexpr int16_t gauge_last_level = 14;

// The top of the last view; 0 when the whole article fits, which makes it both top and end.
int16_t last_top() {
  return article_line_count > viewer_rows ? article_line_count - viewer_rows : 0;
}
bool at_top() {
  return article_top <= 0;
}
bool at_end() {
  return article_top >= last_top();
}

const char* name_of(const char* const (&table)[10], int16_t item) {
  return item >= 1 && item <= 9 && table[item] ? table[item] : "";
}

// A line of the article at a row of the window in force; rows past the article stay blank.
// Its text up to the line feed that ends it goes in as glyphs, clipped to the window's width:
// a line feed or carriage return inside a damaged line shows as its glyph and moves nothing,
// so no line can scroll the window or reach the frame below it.
void write_line(int index, int16_t row) {
  if (index < 0 || index >= article_line_count) return;
  con_set_position(row, 1);
  const char* text = article_lines[index];
  size_t length = std::strlen(text);
  if (length > 0 && text[length - 1] == '\n') --length;
  const int width = con.window_right - con.window_left + 1;
  length = std::min(length, static_cast<size_t>(width));
  uint8_t* at = video_ram + ((con.cursor_row - 1) * 80 + (con.cursor_column - 1)) * 2;
  for (size_t i = 0; i < length; ++i) {
    at[2 * i] = static_cast<uint8_t>(text[i]);
    at[2 * i + 1] = con.attribute;
  }
}

void write_page() {
  viewer_write_window();
  for (int16_t i = 0; i < viewer_rows; ++i) write_line(article_top + i, static_cast<int16_t>(i + 1));
  viewer_text_window();
}

void show_from(int16_t top) {
  con_scroll_window(viewer_rows);  // blanks the text area in background 0
  article_top = top;
  write_page();
  viewer_gauge_update();
}

char gauge_character(int16_t level) {
  constexpr uint8_t light = 176, medium = 177, dark = 178, full = 219;
  const uint8_t c = level < 4 ? light : level < 8 ? medium : level < 12 ? dark : full;
  return static_cast<char>(c);
}
}  // namespace

void viewer_text_window() {
  con_set_window(9, 4, 23, 74);
}
void viewer_write_window() {
  con_set_window(9, 4, 24, 74);
}

void viewer_gauge_update() {
  // The divisor was rounded to 32 bits when the viewer opened: the level is sometimes one below
  // the exact quotient, as the gauge has always shown it.
  const double level = gauge_divisor > 0 ? article_top / static_cast<double>(gauge_divisor) : 0.0;
  gauge_level = static_cast<int16_t>(level);
  percent_value =
      article_line_count > 0
          ? static_cast<float>((article_top + 15) / static_cast<double>(article_line_count) * 100.0)
          : 0.0f;
  if (article_top + viewer_rows == article_line_count) percent_value = 100;
  if (article_top < 1) percent_value = 0;
  if (gauge_level > gauge_last_level) gauge_level = gauge_last_level;
  if (gauge_level < 0) gauge_level = 0;

  text_format(gauge_text, sizeof gauge_text, "%c", gauge_character(gauge_level));
  text_format(percent_text, sizeof percent_text, "%3d%%", static_cast<int16_t>(percent_value));

  con_set_window(1, 1, 25, 80);
  con_set_text_color(15);
  con_set_position(6, 68);
  con_out_text(percent_text);
  con_set_text_color(4);
  for (int16_t row = gauge_top_row; row <= gauge_bottom_row; ++row) {
    if (row == gauge_top_row + gauge_level + 1) con_set_text_color(0);
    con_set_position(row, gauge_column);
    con_out_text(gauge_text);
  }
  colors_default();
  viewer_text_window();
}

void article_line_up() {
  command_key = 0;
  if (at_top()) return;
  con_scroll_window(-1);
  write_line(article_top - 1, 1);
  --article_top;
  viewer_gauge_update();
}

void article_line_down() {
  command_key = 0;
  if (at_end()) return;
  con_scroll_window(1);
  viewer_write_window();
  write_line(article_top + viewer_rows, viewer_rows);
  ++article_top;
  viewer_text_window();
  viewer_gauge_update();
}

void article_page_up() {
  command_key = 0;
  if (at_top()) return;
  show_from(article_top > page_step ? static_cast<int16_t>(article_top - page_step) : int16_t{0});
}

void article_page_down() {
  command_key = 0;
  if (at_end()) return;
  const int16_t end = last_top();
  show_from(article_top + page_step < end ? static_cast<int16_t>(article_top + page_step) : end);
}

void article_home() {
  command_key = 0;
  if (at_top()) return;
  show_from(0);
}

void article_end() {
  command_key = 0;
  if (at_end()) return;
  show_from(last_top());
}

void article_view(int16_t item) {
  gesture_context = gesture_in_viewer;
  mouse_hide();
  screen_reset();
  screen_uncrunch(image_viewer_frame.bytes, offscreen_page, image_viewer_frame.length);
  present_page_alternating();

  con_set_bk_color(0);
  con_set_text_color(7);
  con_set_position(6, 16);
  con_out_text(name_of(article_titles, item));
  con_set_position(7, 16);
  con_out_text(name_of(article_authors, item));

  viewer_text_window();
  colors_default();
  con_clear(con_clear_window);
  write_page();
  gauge_divisor = static_cast<float>((article_line_count - viewer_rows) / 15.0);
  viewer_gauge_update();

  // The Enter that chose the article is no command here.
  command_key = 0;
  while (command_key != key_esc) {
    poll_step_viewer();
    switch (command_key) {
      case key_up:
        article_line_up();
        break;
      case key_down:
        article_line_down();
        break;
      case key_page_up:
        article_page_up();
        break;
      case key_page_down:
        article_page_down();
        break;
      case key_home:
        article_home();
        break;
      case key_end:
        article_end();
        break;
      case key_f10:
        article_save(item);
        break;
      default:
        break;  // any other key stays until the next one replaces it
    }
  }
  viewer_reset();
  show_main_screen();
}
