// The text screen: video memory, the BIOS data area values and the text-window operations.
#pragma once
#include <cstdint>

using cell = uint16_t;  // character in the low byte, attribute in the high byte

inline constexpr int video_ram_size = 32768;
inline constexpr int video_row_bytes = 160;

// Text video memory; the displayed page starts at offset 0 (4000 bytes at 25 rows, 8000 at 50).
extern uint8_t video_ram[video_ram_size];

// The BIOS data area segment 0040: byte 0x49 the video mode, word 0x4A the column count.
extern uint8_t bios_data_area[256];

struct con_pair {
  int16_t row;
  int16_t column;
};

// Everything the console remembers between calls. Coordinates count from 1.
struct console_state {
  int16_t mode = 3;
  int16_t rows = 25;
  int16_t start_mode = 3;
  int16_t start_rows = 25;
  int16_t window_top = 1;
  int16_t window_left = 1;
  int16_t window_bottom = 25;
  int16_t window_right = 80;
  int16_t row = 1;  // text position, window-relative
  int16_t column = 1;
  int16_t text_color = 7;
  int32_t bk_color = 0;
  uint8_t attribute = 0x07;
  bool cursor_visible = true;
  int16_t cursor_row = 1;  // hardware cursor, screen coordinates
  int16_t cursor_column = 1;
  // Where standard output goes on: the hardware cursor after its last text, or the top of a
  // screen just set up (fresh). Text that starts anywhere else was placed on the screen.
  int16_t output_row = 1;
  int16_t output_column = 1;
  bool output_fresh = true;
};
extern console_state con;

// Back to the state the program finds at start: 80 x 25 mode 3, blank memory, cursor shown.
void con_reset();

// -1 re-establishes the start mode; 8 is refused (returns 0, no effect). Returns the rows.
int16_t con_set_video_mode(int16_t mode);
// The start mode with the given rows, or the largest count below it the display can show.
int16_t con_set_video_mode_rows(int16_t mode, int16_t rows);
// Swaps reversed corners, clamps to the screen, homes the text position.
void con_set_window(int16_t top, int16_t left, int16_t bottom, int16_t right);
// Clamps into the window; returns the position before the call.
con_pair con_set_position(int16_t row, int16_t column);
con_pair con_get_position();
// Teletype output in the current attribute; CR and LF are the only controls.
void con_out_text(const char* text);
int16_t con_set_text_color(int16_t color);
int16_t con_get_text_color();
int32_t con_set_bk_color(int32_t color);
int32_t con_get_bk_color();
// Clear modes: what con_clear blanks; other values are ignored.
enum : int16_t { con_clear_page = 0, con_clear_window = 2 };
void con_clear(int16_t area);
// Positive scrolls the window's content up, negative down.
void con_scroll_window(int16_t lines);
// 0 hides, anything else shows; returns the previous state.
int16_t con_cursor(int16_t show);
// Copies count bytes lowest address first.
void far_copy(void* destination, const void* source, uint16_t count);

// A pause point of a transition: the display is brought in step, then one delay unit passes.
void con_delay_unit();
