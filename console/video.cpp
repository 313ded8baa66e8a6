// The text screen: video memory and the text-window operations that write into it.
#include "console/video.h"

#include <algorithm>

#include "console/backend.h"
#include "console/heap.h"

uint8_t video_ram[video_ram_size];
uint8_t bios_data_area[256];
console_state con;

namespace {

constexpr uint8_t blank = ' ';
constexpr int columns = 80;

// Ink goes in bits 0-3, background in bits 4-6, blink in bit 7. Text colours 16-31 are 0-15
// blinking: text 20 on background 1 gives 0x94.
uint8_t attribute_of(int16_t text_color, int32_t bk_color) {
  return static_cast<uint8_t>((text_color & 15) | (text_color >= 16 ? 0x80 : 0) | ((bk_color & 7) << 4));
}

void put_cell(int row, int column, uint8_t character, uint8_t attribute) {
  const int at = ((row - 1) * columns + (column - 1)) * 2;
  video_ram[at] = character;
  video_ram[at + 1] = attribute;
}

int window_height() {
  return con.window_bottom - con.window_top + 1;
}
int window_width() {
  return con.window_right - con.window_left + 1;
}

// The hardware cursor follows the text position.
void place_cursor() {
  // The text position counts from the window's corner, the cursor from the screen's: row 3 in a
  // window whose top is 5 is screen row 7.
  con.cursor_row = static_cast<int16_t>(con.window_top + con.row - 1);
  con.cursor_column = static_cast<int16_t>(con.window_left + con.column - 1);
}

void fill_rows(int top, int bottom) {
  for (int r = top; r <= bottom; ++r)
    for (int c = con.window_left; c <= con.window_right; ++c) put_cell(r, c, blank, con.attribute);
}

// Moves the window's rows up (n > 0) or down (n < 0), 0 < |n| < height.
void shift_window(int n) {
  const int width_bytes = window_width() * 2;
  auto row_at = [](int r) { return video_ram + ((r - 1) * columns + (con.window_left - 1)) * 2; };
  if (n > 0) {
    // Copying starts at the edge the content moves towards, so each row is read before it is
    // overwritten. In a window of rows 1-5 with n = 2, rows 3, 4, 5 go to 1, 2, 3, then rows 4-5
    // are blanked.
    for (int r = con.window_top; r + n <= con.window_bottom; ++r)
      std::copy_n(row_at(r + n), width_bytes, row_at(r));
    fill_rows(con.window_bottom - n + 1, con.window_bottom);
  } else {
    const int m = -n;
    // Downward the order reverses; starting at the top would smear the first rows over the rest.
    for (int r = con.window_bottom; r - m >= con.window_top; --r)
      std::copy_n(row_at(r - m), width_bytes, row_at(r));
    fill_rows(con.window_top, con.window_top + m - 1);
  }
}

void next_row() {
  con.column = 1;
  if (con.row < window_height()) {
    ++con.row;
  } else {
    con_scroll_window(1);
  }
}

int16_t set_mode(int16_t rows) {
  for (int i = 0; i < video_ram_size; i += 2) {
    video_ram[i] = blank;
    video_ram[i + 1] = 0x07;
  }
  // The start values must outlive the reset below, which would put the defaults 3 and 25 in their
  // place.
  const int16_t start_mode = con.start_mode;
  const int16_t start_rows = con.start_rows;
  con = {};
  con.start_mode = start_mode;
  con.start_rows = start_rows;
  con.mode = start_mode;
  con.rows = rows;
  con.window_bottom = rows;
  return rows;
}

int16_t clamp16(int value, int low, int high) {
  return static_cast<int16_t>(std::clamp(value, low, high));
}

// Runs con_reset during static initialization, so that video memory holds blanks in attribute
// 0x07, not zeros, before main starts.
const bool started = (con_reset(), true);

}  // namespace

void con_reset() {
  con = {};
  for (int i = 0; i < video_ram_size; i += 2) {
    video_ram[i] = blank;
    video_ram[i + 1] = 0x07;
  }
  std::fill_n(bios_data_area, sizeof bios_data_area, uint8_t{0});
  bios_data_area[0x49] = 3;
  bios_data_area[0x4A] = columns;
  bios_data_area[0x4B] = 0;
  (void)started;
}

int16_t con_set_video_mode(int16_t mode) {
  if (mode != -1) return 0;
  return set_mode(con.start_rows);
}

int16_t con_set_video_mode_rows(int16_t mode, int16_t rows) {
  if (mode != -1) return 0;
  // The text modes are 25 and 50 rows: the largest one not above the request that the
  // display can show, and never fewer than 25.
  const int16_t most = con_backend->max_rows();
  int16_t achieved = 25;
  if (rows >= 50 && most >= 50) achieved = 50;
  return set_mode(achieved);
}

void con_set_window(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  // With the corners ordered first, clamping keeps top <= bottom and left <= right. The window
  // thus has at least one cell, which the clamps in con_set_position rely on.
  con.window_top = clamp16(top, 1, con.rows);
  con.window_bottom = clamp16(bottom, 1, con.rows);
  con.window_left = clamp16(left, 1, columns);
  con.window_right = clamp16(right, 1, columns);
  con.row = 1;
  con.column = 1;
  place_cursor();
}

con_pair con_set_position(int16_t row, int16_t column) {
  const con_pair before{con.row, con.column};
  con.row = clamp16(row, 1, window_height());
  con.column = clamp16(column, 1, window_width());
  place_cursor();
  return before;
}

con_pair con_get_position() {
  place_cursor();
  return {con.row, con.column};
}

void con_out_text(const char* text) {
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == 0x0D) {
      con.column = 1;
    } else if (*p == 0x0A) {
      // A line feed also returns to column 1, so a carriage return just before it changes nothing.
      next_row();
    } else {
      put_cell(con.window_top + con.row - 1, con.window_left + con.column - 1, *p, con.attribute);
      if (con.column < window_width()) {
        ++con.column;
      } else {
        // The wrap comes as soon as the last column is filled, not with the next character: a text
        // exactly as wide as the window ends on a new row, and filling the bottom right cell
        // scrolls.
        next_row();
      }
    }
  }
  place_cursor();
}

int16_t con_set_text_color(int16_t color) {
  const int16_t before = con.text_color;
  // Out of range gives 15, not a masked value: 32 becomes 15, while con_set_bk_color folds 9 to 1.
  con.text_color = (color >= 0 && color <= 31) ? color : int16_t{15};
  con.attribute = attribute_of(con.text_color, con.bk_color);
  return before;
}

int16_t con_get_text_color() {
  return con.text_color;
}

int32_t con_set_bk_color(int32_t color) {
  const int32_t before = con.bk_color;
  con.bk_color = color & 7;
  con.attribute = attribute_of(con.text_color, con.bk_color);
  return before;
}

int32_t con_get_bk_color() {
  return con.bk_color;
}

void con_clear(int16_t area) {
  if (area == con_clear_page) {
    for (int r = 1; r <= con.rows; ++r)
      for (int c = 1; c <= columns; ++c) put_cell(r, c, blank, con.attribute);
  } else if (area == con_clear_window) {
    fill_rows(con.window_top, con.window_bottom);
  } else {
    return;
  }
  // Clearing the page leaves the window as it was, so home is the window's corner, not necessarily
  // the screen's.
  con.row = 1;
  con.column = 1;
  place_cursor();
}

void con_scroll_window(int16_t lines) {
  if (lines == 0) return;
  // shift_window needs 0 < |n| < height; a larger scroll leaves no row to keep. The text position
  // does not move.
  if (lines >= window_height() || -lines >= window_height()) {
    fill_rows(con.window_top, con.window_bottom);
  } else {
    shift_window(lines);
  }
}

int16_t con_cursor(int16_t show) {
  const int16_t before = con.cursor_visible ? 1 : 0;
  con.cursor_visible = show != 0;
  place_cursor();
  return before;
}

void far_copy(void* destination, const void* source, uint16_t count) {
  auto* to = static_cast<uint8_t*>(destination);
  const auto* from = static_cast<const uint8_t*>(source);
  // A copy that starts inside video memory or a heap block never runs past its end; a null
  // address is no block at all.
  const auto room = [](const uint8_t* p) -> size_t {
    if (!p) return 0;
    const auto at = reinterpret_cast<uintptr_t>(p);
    const auto base = reinterpret_cast<uintptr_t>(video_ram);
    // The bytes left to the end: at offset 32760 a request for 100 copies at most 8.
    if (at >= base && at - base < video_ram_size) return video_ram_size - (at - base);
    return heap_room(p);
  };
  const size_t n = std::min({size_t{count}, room(to), room(from)});
  // The ascending order shows when the ranges overlap: with the destination 2 bytes above the
  // source, the first cell repeats through the range, which memmove would not do.
  for (size_t i = 0; i < n; ++i) to[i] = from[i];
}

void con_delay_unit() {
  con_backend->delay_unit();
}
