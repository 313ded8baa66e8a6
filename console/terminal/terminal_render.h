// The text page drawn on a terminal: code page 437 glyphs as UTF-8, the VGA colours, blink
// rendered here, and only the differences from what the terminal already shows.
// Pure: a page of cells in, the bytes for the terminal out.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "console/backend.h"
#include "console/palette.h"

enum class terminal_colors { truecolor, indexed256, ansi16 };

// What the display should show.
struct terminal_frame {
  const uint8_t* page = nullptr;  // cells, 160 bytes a row
  int rows = 25;                  // 25 or 50
  bool cursor_visible = false;
  int cursor_row = 1;  // from 1, screen coordinates
  int cursor_column = 1;
  bool blink_visible = true;  // blinking characters are in the visible half of their cycle
};

// The frame of what the console shows (con_view), with blinking cells in the given half of their cycle.
terminal_frame terminal_frame_of(const console_view& view, bool blink_visible);

// What the terminal shows now, as far as we know.
struct terminal_screen {
  terminal_colors colors = terminal_colors::truecolor;
  bool sync = true;             // frame with synchronized-output marks
  bool bright_is_bold = false;  // the bright foregrounds 90-97 set bold (the Linux console)
  int term_rows = 25;
  int term_columns = 80;
  bool valid = false;   // shown[] is on the terminal; else the next frame clears and draws all
  bool notice = false;  // the too-small notice is up
  int notice_rows = 0;
  int notice_columns = 0;
  int notice_need = 0;
  int shown_rows = 0;
  int origin_row = 0;  // where the page's top-left cell sits on the terminal, from 0
  int origin_column = 0;
  std::array<uint16_t, 80 * 50> shown{};  // visible cells: glyph, foreground << 8, background << 12
  int fg = -1;                            // the terminal's current colours, -1 unknown
  int bg = -1;
  int row = -1;  // the terminal's cursor, from 0; -1 unknown
  int column = -1;
  int cursor_shown = -1;  // -1 unknown, 0 hidden, 1 shown
};

// Appends the bytes that bring the terminal from what it shows to the frame; nothing when the
// two already agree. A terminal smaller than the page gets a notice of the size needed instead.
void terminal_render(terminal_screen& screen, const terminal_frame& frame, std::string& out);
// Forgets what the terminal shows (after a resize or a resume): the next frame is drawn whole.
void terminal_render_invalidate(terminal_screen& screen);
// Whether any cell of the page blinks.
bool terminal_page_blinks(const terminal_frame& frame);

// The cell as it looks: blink resolved, and blanks told apart by their background alone.
uint16_t terminal_visible_cell(uint8_t character, uint8_t attribute, bool blink_visible);

// The nearest colour of the 256-colour cube and grey ramp (indices 16-255, which unlike 0-15
// are not themed by the terminal) to a VGA colour.
int terminal_color256(int vga);
// ANSI colour number 0-7 of a VGA colour's low three bits: blue and red trade places.
int terminal_ansi_color(int vga);

// What the environment says of the terminal's colours.
struct terminal_color_hints {
  const char* override_name = nullptr;  // NOCTURNIA_COLOR: truecolor, 256 or 16
  const char* term = nullptr;
  const char* colorterm = nullptr;
  const char* term_program = nullptr;
  bool truecolor_emulator = false;  // a variable only truecolor emulators set (VTE_VERSION, KITTY_...)
  bool inside_tmux = false;
  int terminfo_colors = -1;   // the terminfo entry's colors, -1 unknown
  bool terminfo_rgb = false;  // its RGB or Tc flag
  // Asked to keep a 24-bit colour and report it back: 1 it did, 0 it did not, -1 no answer.
  int rgb_answer = -1;
};
struct terminal_color_choice {
  terminal_colors colors;
  bool ask;  // the environment leaves it open: the terminal's answer would decide
};
terminal_color_choice terminal_pick_colors(const terminal_color_hints& hints);

// Sets a 24-bit colour, asks for the colours in force and sets them back to the defaults.
inline constexpr char terminal_rgb_query[] = "\x1b[0;38;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m";
// What the answer to it says (the parameters of the report with final 'm'): 1 the colour was
// kept, 0 it was not, -1 the terminal does not know the request.
int terminal_rgb_answer(const int* params, int param_count);
