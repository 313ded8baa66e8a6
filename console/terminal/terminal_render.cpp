#include "console/terminal/terminal_render.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "console/cp437.h"

namespace {
constexpr int columns = 80;
constexpr uint8_t blank = 0x20;
// Past this many unchanged cells a cursor move is always the shorter way over them.
constexpr int longest_gap = 8;
constexpr size_t sync_above_bytes = 512;

void append_number(std::string& out, int n) {
  char digits[12];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  while (length) out += digits[--length];
}

bool is_blank(uint16_t visible) {
  return (visible & 0xFF) == blank;
}
int fg_of(uint16_t visible) {
  return visible >> 8 & 15;
}
int bg_of(uint16_t visible) {
  return visible >> 12 & 7;
}

void append_color(std::string& out, terminal_colors colors, int vga, bool background) {
  switch (colors) {
    case terminal_colors::truecolor: {
      const uint32_t rgb = vga_palette[vga];
      out += background ? "48;2;" : "38;2;";
      append_number(out, static_cast<int>(rgb >> 16));
      out += ';';
      append_number(out, static_cast<int>(rgb >> 8 & 0xFF));
      out += ';';
      append_number(out, static_cast<int>(rgb & 0xFF));
      break;
    }
    case terminal_colors::indexed256:
      out += background ? "48;5;" : "38;5;";
      append_number(out, terminal_color256(vga));
      break;
    case terminal_colors::ansi16:
      append_number(out, (background ? 40 : vga >= 8 ? 90 : 30) + terminal_ansi_color(vga));
      break;
  }
}

// The colour change a cell needs (none when the terminal's colours already fit it).
template <class state>
void append_sgr(std::string& out, state& s, uint16_t cell) {
  const int fg = fg_of(cell), bg = bg_of(cell);
  const bool set_fg = !is_blank(cell) && fg != s.fg;
  const bool set_bg = bg != s.bg;
  if (!set_fg && !set_bg) return;
  out += "\x1b[";
  // A terminal whose 90-97 are bold with 30-37 must end the bold from bright to dark.
  if (set_fg && s.bright_is_bold && s.colors == terminal_colors::ansi16 && fg < 8 && s.fg >= 8) out += "22;";
  if (set_fg) append_color(out, s.colors, fg, false);
  if (set_fg && set_bg) out += ';';
  if (set_bg) append_color(out, s.colors, bg, true);
  out += 'm';
  if (set_fg) s.fg = fg;
  s.bg = bg;
}

template <class state>
void append_cell(std::string& out, state& s, uint16_t cell) {
  append_sgr(out, s, cell);
  char glyph[3];
  out.append(glyph, static_cast<size_t>(cp437_utf8(static_cast<uint8_t>(cell & 0xFF), glyph)));
  ++s.column;
  if (s.column >= s.term_columns) s.row = s.column = -1;  // pending wrap: where the cursor is, is unsure
}

void append_csi(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) append_number(out, n);
  out += final;
}

// The shortest way to put the cursor at (row, column), both from 0.
template <class state>
void append_move(std::string& out, state& s, int row, int column) {
  if (s.row == row && s.column == column) return;
  std::string best = "\x1b[";
  if (row || column) append_number(best, row + 1);
  if (column) {
    best += ';';
    append_number(best, column + 1);
  }
  best += 'H';
  if (s.row >= 0 && s.column >= 0) {
    std::string vertical, horizontal;
    const int dr = row - s.row;
    if (dr > 0 && dr <= 2) {
      vertical.assign(static_cast<size_t>(dr), '\n');  // with output processing off, LF only moves down
    } else if (dr > 0) {
      append_csi(vertical, dr, 'B');
    } else if (dr < 0) {
      append_csi(vertical, -dr, 'A');
    }
    const int dc = column - s.column;
    if (dc > 0) {
      append_csi(horizontal, dc, 'C');
    } else if (dc < 0) {
      std::string back;
      append_csi(back, -dc, 'D');
      std::string home = "\r";
      if (column) append_csi(home, column, 'C');
      horizontal = back.size() <= home.size() ? back : home;
    }
    if (vertical.size() + horizontal.size() < best.size()) best = vertical + horizontal;
  }
  out += best;
  s.row = row;
  s.column = column;
}

// The part of the screen state that writing cells and moving the cursor change, for trials.
struct pen {
  terminal_colors colors;
  bool bright_is_bold;
  int term_columns;
  int fg, bg, row, column;
};

// Bytes that writing the given cells would cost from the current colours.
size_t cost_of_cells(const terminal_screen& s, const uint16_t* cells, int count) {
  pen trial{s.colors, s.bright_is_bold, columns + 1, s.fg, s.bg, 0, 0};
  std::string bytes;
  for (int i = 0; i < count; ++i) append_cell(bytes, trial, cells[i]);
  return bytes.size();
}

size_t cost_of_move(const terminal_screen& s, int row, int column) {
  pen trial{s.colors, s.bright_is_bold, s.term_columns, s.fg, s.bg, s.row, s.column};
  std::string bytes;
  append_move(bytes, trial, row, column);
  return bytes.size();
}

void put_text(std::string& out, terminal_screen& s, int row, std::string_view text) {
  if (row < 0 || row >= s.term_rows) return;
  const int width = std::min<int>(static_cast<int>(text.size()), s.term_columns);
  append_move(out, s, row, (s.term_columns - width) / 2);
  out.append(text.substr(0, static_cast<size_t>(width)));
  s.row = s.column = -1;
}

void render_notice(terminal_screen& s, int need, std::string& out) {
  if (s.notice && s.notice_rows == s.term_rows && s.notice_columns == s.term_columns && s.notice_need == need)
    return;
  if (s.sync) out += "\x1b[?2026h";
  out += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  s.fg = s.bg = -1;
  s.cursor_shown = 0;
  s.row = s.column = 0;
  std::string needed = "Nocturnia needs 80 x ";
  append_number(needed, need);
  std::string now = "This terminal is ";
  append_number(now, s.term_columns);
  now += " x ";
  append_number(now, s.term_rows);
  const int top = std::max(0, s.term_rows / 2 - 2);
  put_text(out, s, top, needed);
  put_text(out, s, top + 1, now);
  put_text(out, s, top + 3, "Please make it larger.");
  if (s.sync) out += "\x1b[?2026l";
  s.notice = true;
  s.notice_rows = s.term_rows;
  s.notice_columns = s.term_columns;
  s.notice_need = need;
  s.valid = false;
}
}  // namespace

uint16_t terminal_visible_cell(uint8_t character, uint8_t attribute, bool blink_visible) {
  int fg = attribute & 15;
  const int bg = attribute >> 4 & 7;
  if ((attribute & 0x80) && !blink_visible) character = blank;
  if (character == 0x00 || character == blank) {
    character = blank;
    fg = 0;  // a blank looks the same in every foreground
  }
  return static_cast<uint16_t>(character | fg << 8 | bg << 12);
}

bool terminal_page_blinks(const terminal_frame& frame) {
  for (int i = 0; i < frame.rows * columns; ++i)
    if (frame.page[2 * i + 1] & 0x80) return true;
  return false;
}

int terminal_ansi_color(int vga) {
  static constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return order[vga & 7];
}

namespace {
int nearest256(uint32_t rgb) {
  const int r = static_cast<int>(rgb >> 16), g = static_cast<int>(rgb >> 8 & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  static constexpr int level[6] = {0, 95, 135, 175, 215, 255};
  int best = 16, best_distance = 1 << 30;
  for (int i = 16; i < 256; ++i) {
    int cr, cg, cb;
    if (i < 232) {
      cr = level[(i - 16) / 36];
      cg = level[(i - 16) / 6 % 6];
      cb = level[(i - 16) % 6];
    } else {
      cr = cg = cb = 8 + 10 * (i - 232);
    }
    const int distance = (cr - r) * (cr - r) + (cg - g) * (cg - g) + (cb - b) * (cb - b);
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}
}  // namespace

int terminal_color256(int vga) {
  static const std::array<int, 16> table = [] {
    std::array<int, 16> t{};
    for (int i = 0; i < 16; ++i) t[static_cast<size_t>(i)] = nearest256(vga_palette[i]);
    return t;
  }();
  return table[static_cast<size_t>(vga & 15)];
}

terminal_frame terminal_frame_of(const console_view& view, bool blink_visible) {
  terminal_frame f;
  f.page = view.page;
  f.rows = view.rows;
  f.cursor_visible = view.cursor_visible;
  f.cursor_row = view.cursor_row;
  f.cursor_column = view.cursor_column;
  f.blink_visible = blink_visible;
  return f;
}

void terminal_render_invalidate(terminal_screen& screen) {
  screen.valid = false;
  screen.notice = false;
  screen.fg = screen.bg = -1;
  screen.row = screen.column = -1;
  screen.cursor_shown = -1;
}

void terminal_render(terminal_screen& s, const terminal_frame& frame, std::string& out) {
  const int rows = frame.rows;
  if (s.term_columns < columns || s.term_rows < rows) {
    render_notice(s, rows, out);
    return;
  }
  s.notice = false;
  const int origin_row = (s.term_rows - rows) / 2, origin_column = (s.term_columns - columns) / 2;
  std::string body;
  const bool whole =
      !s.valid || s.shown_rows != rows || s.origin_row != origin_row || s.origin_column != origin_column;
  if (whole) {
    // Erasing paints the default background only; every cell of the page is written below.
    body += "\x1b[0m\x1b[2J";
    s.fg = s.bg = -1;
    s.row = s.column = -1;
    s.shown_rows = rows;
    s.origin_row = origin_row;
    s.origin_column = origin_column;
  }
  uint16_t want[columns];
  bool changed[columns];

  for (int r = 0; r < rows; ++r) {
    uint16_t* shown = &s.shown[static_cast<size_t>(r * columns)];
    const uint8_t* cells = frame.page + r * columns * 2;
    int first = columns;
    for (int c = 0; c < columns; ++c) {
      want[c] = terminal_visible_cell(cells[2 * c], cells[2 * c + 1], frame.blink_visible);
      changed[c] = whole || want[c] != shown[c];
      if (changed[c] && first == columns) first = c;
    }
    int c = first;
    while (c < columns) {
      append_move(body, s, origin_row + r, origin_column + c);
      append_cell(body, s, want[c]);
      shown[c] = want[c];
      ++c;
      for (;;) {
        int next = c;
        while (next < columns && !changed[next]) ++next;
        if (next == columns) {
          c = columns;
          break;
        }
        const int gap = next - c;
        if (gap > 0 && (gap > longest_gap || cost_of_cells(s, want + c, gap) >
                                                 cost_of_move(s, origin_row + r, origin_column + next))) {
          c = next;
          break;  // moving over the unchanged cells is shorter than writing them again
        }
        for (; c <= next; ++c) {
          append_cell(body, s, want[c]);
          shown[c] = want[c];
        }
      }
    }
  }
  s.valid = true;
  const int want_cursor = frame.cursor_visible ? 1 : 0;
  const int cursor_row = origin_row + std::clamp(frame.cursor_row, 1, rows) - 1;
  const int cursor_column = origin_column + std::clamp(frame.cursor_column, 1, columns) - 1;
  const bool cursor_moves = want_cursor && (s.row != cursor_row || s.column != cursor_column);
  if (body.empty() && want_cursor == s.cursor_shown && !cursor_moves) return;
  // A frame is shown at once, not as the terminal happens to read it; a small one comes in
  // one write and one read anyway, so it needs no marks.
  const bool sync = s.sync && (whole || body.size() > sync_above_bytes);
  if (sync) out += "\x1b[?2026h";
  if (s.cursor_shown != 0 && !body.empty()) {
    out += "\x1b[?25l";  // never let the cursor be seen travelling over the cells
    s.cursor_shown = 0;
  }
  out += body;
  if (want_cursor) {
    append_move(out, s, cursor_row, cursor_column);
    if (s.cursor_shown != 1) out += "\x1b[?25h";
  } else if (s.cursor_shown != 0) {
    out += "\x1b[?25l";
  }
  s.cursor_shown = want_cursor;
  if (sync) out += "\x1b[?2026l";
}

int terminal_rgb_answer(const int* params, int param_count) {
  if (param_count < 1 || params[0] != 1) return -1;
  return param_count >= 4 && params[1] == 1 && params[2] == 2 && params[3] == 3 ? 1 : 0;
}

terminal_color_choice terminal_pick_colors(const terminal_color_hints& h) {
  using c = terminal_colors;
  const std::string_view override_name = h.override_name ? h.override_name : "";
  if (override_name == "truecolor" || override_name == "24bit") return {c::truecolor, false};
  if (override_name == "256") return {c::indexed256, false};
  if (override_name == "16") return {c::ansi16, false};
  const std::string_view term = h.term ? h.term : "";
  const std::string_view colorterm = h.colorterm ? h.colorterm : "";
  const std::string_view program = h.term_program ? h.term_program : "";
  const c indexed =
      h.terminfo_colors >= 256 || term.find("256col") != std::string_view::npos ? c::indexed256 : c::ansi16;
  // A multiplexer's name wins over the variables inherited from the terminal outside it. tmux
  // takes 24-bit colour from its programs and brings it down itself where the outside needs it;
  // screen drops it, and so does a tmux whose variable is gone.
  if (h.inside_tmux) return {c::truecolor, false};
  if (term.starts_with("screen") || term.starts_with("tmux")) return {indexed, false};
  if (colorterm == "truecolor" || colorterm == "24bit") return {c::truecolor, false};
  if (term == "linux" || term.starts_with("vt") || term == "ansi" || term == "dumb" || term == "cons25")
    return {c::ansi16, false};
  if (h.terminfo_rgb || h.terminfo_colors >= (1 << 24) || term.ends_with("-direct"))
    return {c::truecolor, false};
  for (std::string_view name : {"xterm-kitty", "alacritty", "foot", "wezterm", "contour", "xterm-ghostty"})
    if (term.starts_with(name)) return {c::truecolor, false};
  for (std::string_view name : {"iTerm.app", "WezTerm", "vscode", "Hyper", "ghostty"})
    if (program == name) return {c::truecolor, false};
  // Nothing certain: what the terminal answers decides. Until it has answered, and where it
  // never does, a variable that only 24-bit emulators set counts, else the entry's colours.
  if (h.rgb_answer == 1) return {c::truecolor, false};
  if (h.rgb_answer == 0) return {indexed, false};
  return {h.truecolor_emulator ? c::truecolor : indexed, true};
}
