// The terminal renderer: its bytes fed through a real terminal emulator (libvterm) must leave
// every cell as the page says, frame after frame; and what it sends is safe and small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "commands/state.h"
#include "console/backend.h"
#include "console/backend_headless.h"
#include "console/cp437.h"
#include "console/input.h"
#include "console/stream.h"
#include "console/terminal/terminal_input.h"
#include "console/terminal/terminal_render.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "screens/transitions.h"
#include "shell/main_menu.h"

#ifdef NOCTURNIA_HAVE_VTERM
#include <vterm.h>
#endif

namespace {
constexpr int page_bytes = 80 * 50 * 2;
// The 256-colour cube and grey ramp entries nearest to the VGA colours.
constexpr int nearest256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
// ANSI numbers of the VGA colours: blue and red, cyan and brown trade places.
constexpr int ansi_of_vga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct page {
  std::vector<uint8_t> cells = std::vector<uint8_t>(page_bytes, 0);
  page() { fill(' ', 0x07); }
  void fill(uint8_t c, uint8_t a) {
    for (size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = c;
      cells[i + 1] = a;
    }
  }
  void put(int row, int column, uint8_t c, uint8_t a) {
    const auto at = static_cast<size_t>((row * 80 + column) * 2);
    cells[at] = c;
    cells[at + 1] = a;
  }
};

// Art-like content: every glyph and attribute, in runs, as pictures have them.
page art(uint32_t seed, bool with_blink = true) {
  page p;
  uint32_t x = seed;
  auto next = [&] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  uint8_t attribute = 0x07;
  for (size_t i = 0; i < 80 * 50; ++i) {
    if (next() % 6 == 0) attribute = static_cast<uint8_t>(next() & (with_blink ? 0xFF : 0x7F));
    p.cells[2 * i] = static_cast<uint8_t>(next() % 3 == 0 ? 0xDB : next());
    p.cells[2 * i + 1] = attribute;
  }
  return p;
}

terminal_frame frame_of(const page& p, int rows = 25, bool blink_visible = true) {
  terminal_frame f;
  f.page = p.cells.data();
  f.rows = rows;
  f.blink_visible = blink_visible;
  return f;
}

// The sequences in the renderer's output, and what lies outside them.
struct scanned {
  std::vector<std::string> sequences;  // "CSI" sequences with their final byte
  std::string text;                    // everything else
};
scanned scan(const std::string& bytes) {
  scanned s;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      size_t j = i + 2;
      while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E)) ++j;
      s.sequences.push_back(bytes.substr(i + 2, j - i - 1));
      i = j;
    } else {
      s.text += bytes[i];
    }
  }
  return s;
}

// Whether an SGR sequence's parameters ask for blink (5 or 6) outside a colour's numbers.
bool sgr_blinks(const std::string& seq) {
  std::vector<int> numbers;
  size_t start = 0;
  for (size_t i = 0; i < seq.size(); ++i)
    if (seq[i] == ';' || seq[i] == 'm') {
      numbers.push_back(std::atoi(seq.substr(start, i - start).c_str()));
      start = i + 1;
    }
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] == 38 || numbers[i] == 48) {
      i += i + 1 < numbers.size() && numbers[i + 1] == 2 ? 4u : 2u;
    } else if (numbers[i] == 5 || numbers[i] == 6) {
      return true;
    }
  }
  return false;
}

#ifdef NOCTURNIA_HAVE_VTERM
// A terminal emulator fed with the renderer's bytes.
class emulator {
 public:
  emulator(int rows, int columns) : vt_(vterm_new(rows, columns)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    static const VTermScreenCallbacks callbacks = {nullptr, nullptr, nullptr, on_prop,
                                                   nullptr, nullptr, nullptr, nullptr};
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }
  ~emulator() { vterm_free(vt_); }
  emulator(const emulator&) = delete;
  emulator& operator=(const emulator&) = delete;

  void feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  void resize(int rows, int columns) { vterm_set_size(vt_, rows, columns); }
  VTermScreenCell cell(int row, int column) const {
    VTermScreenCell c;
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &c);
    return c;
  }
  VTermPos cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  bool cursor_visible = true;

 private:
  static int on_prop(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<emulator*>(user)->cursor_visible = value->boolean;
    return 1;
  }
  VTerm* vt_;
  VTermScreen* screen_;
};

bool same_color(const VTermColor& got, int vga, terminal_colors colors, bool background) {
  switch (colors) {
    case terminal_colors::truecolor: {
      const uint32_t want = vga_palette[vga];
      return VTERM_COLOR_IS_RGB(&got) && got.rgb.red == (want >> 16) &&
             got.rgb.green == ((want >> 8) & 0xFF) && got.rgb.blue == (want & 0xFF);
    }
    case terminal_colors::indexed256:
      return VTERM_COLOR_IS_INDEXED(&got) && got.indexed.idx == nearest256[vga];
    case terminal_colors::ansi16:
      return VTERM_COLOR_IS_INDEXED(&got) &&
             got.indexed.idx == ansi_of_vga[vga & 7] + (!background && vga >= 8 ? 8 : 0);
  }
  return false;
}

// Every cell of the emulator's screen against the page: glyph, colours, blink shown or hidden.
void expect_shows(const emulator& term, const terminal_screen& screen, const terminal_frame& f,
                  const std::string& when) {
  const int top = (screen.term_rows - f.rows) / 2, left = (screen.term_columns - 80) / 2;
  int wrong = 0;
  for (int r = 0; r < f.rows && wrong < 5; ++r) {
    for (int c = 0; c < 80 && wrong < 5; ++c) {
      const uint8_t ch = f.page[(r * 80 + c) * 2], attribute = f.page[(r * 80 + c) * 2 + 1];
      const bool hidden = (attribute & 0x80) && !f.blink_visible;
      const uint32_t glyph = hidden ? 0x20 : cp437_unicode[ch];
      const VTermScreenCell got = term.cell(top + r, left + c);
      const uint32_t shown = got.chars[0] ? got.chars[0] : 0x20;
      bool ok = shown == glyph && got.width == 1 && !got.attrs.blink && !got.attrs.bold &&
                same_color(got.bg, attribute >> 4 & 7, screen.colors, true);
      if (glyph != 0x20) ok = ok && same_color(got.fg, attribute & 15, screen.colors, false);
      if (!ok) {
        ++wrong;
        ADD_FAILURE() << when << ": cell " << r + 1 << "," << c + 1 << " wants " << std::hex << glyph
                      << " in " << int(attribute) << ", shows " << shown;
      }
    }
  }
  EXPECT_EQ(term.cursor_visible, f.cursor_visible) << when;
  if (f.cursor_visible) {
    EXPECT_EQ(term.cursor().row, top + f.cursor_row - 1) << when;
    EXPECT_EQ(term.cursor().col, left + f.cursor_column - 1) << when;
  }
}

// Renders one frame into the emulator and checks it.
void step(emulator& term, terminal_screen& screen, const terminal_frame& f, const std::string& when) {
  std::string out;
  terminal_render(screen, f, out);
  term.feed(out);
  expect_shows(term, screen, f, when);
}

class TerminalRenderEmulator : public testing::TestWithParam<terminal_colors> {};

TEST_P(TerminalRenderEmulator, EveryFrameOfARunShowsThePage) {
  emulator term(25, 80);
  terminal_screen screen;
  screen.colors = GetParam();
  page visible;
  step(term, screen, frame_of(visible), "the first blank page");

  visible = art(1);
  step(term, screen, frame_of(visible), "a whole picture");
  step(term, screen, frame_of(visible, 25, false), "blinking cells hidden");
  step(term, screen, frame_of(visible, 25, true), "blinking cells back");

  // The three transitions, step by step, from an off-screen page.
  const page next = art(2);
  for (int k = 1; k <= 200; ++k) {
    const int n = 20 * k;
    std::memcpy(visible.cells.data() + 4000 - n, next.cells.data(), static_cast<size_t>(n));
    step(term, screen, frame_of(visible), "glide step " + std::to_string(k));
  }
  const page third = art(3, false);
  for (int k = 1; k <= 25; ++k) {
    std::memcpy(visible.cells.data(), third.cells.data(), static_cast<size_t>(160 * k));
    step(term, screen, frame_of(visible), "wipe step " + std::to_string(k));
  }
  const page fourth = art(4);
  for (int k = 1; k <= 25; ++k) {
    std::memcpy(visible.cells.data() + 4000 - 160 * k, fourth.cells.data(), static_cast<size_t>(160 * k));
    step(term, screen, frame_of(visible), "scroll step " + std::to_string(k));
  }

  // A menu's highlight moving down a box, and text written with the cursor shown.
  for (int item = 0; item < 6; ++item) {
    for (int c = 30; c < 50; ++c) {
      visible.put(10 + item, c, static_cast<uint8_t>('a' + c % 26), 0x0F);
      if (item) visible.put(9 + item, c, static_cast<uint8_t>('a' + c % 26), 0x47);
    }
    step(term, screen, frame_of(visible), "menu item " + std::to_string(item));
  }
  terminal_frame with_cursor = frame_of(visible);
  with_cursor.cursor_visible = true;
  with_cursor.cursor_row = 25;
  with_cursor.cursor_column = 80;
  step(term, screen, with_cursor, "cursor shown in the last cell");
  with_cursor.cursor_row = 3;
  with_cursor.cursor_column = 7;
  step(term, screen, with_cursor, "cursor moved");
  step(term, screen, frame_of(visible), "cursor hidden");

  // A larger window: the page stands in its middle; then 50 rows in a terminal that has them.
  screen.term_rows = 30;
  screen.term_columns = 100;
  term.resize(30, 100);
  terminal_render_invalidate(screen);
  step(term, screen, frame_of(visible), "after a resize");
  screen.term_rows = 50;
  screen.term_columns = 80;
  term.resize(50, 80);
  terminal_render_invalidate(screen);
  const page tall = art(5);
  step(term, screen, frame_of(tall, 50), "50 rows");
  step(term, screen, frame_of(visible, 25), "back to 25 rows in a 50-row terminal");
}

// The real program's pause points (each poll, each delay unit) through the renderer into the
// emulator: the glide over the main screen, menus, an article, the 50-row picture, pictures.
struct run_check {
  emulator* term = nullptr;
  terminal_screen screen;
  std::vector<key_word> keys;
  size_t next = 0;
  int idle = 0;
  int frames = 0;
  int pauses = 0;
} run;

void check_pause(const char* where) {
  ++run.pauses;
  terminal_frame f;
  f.page = video_ram;
  f.rows = con.rows;
  f.blink_visible = run.pauses % 3 != 0;
  f.cursor_visible = con.cursor_visible;
  f.cursor_row = con.cursor_row;
  f.cursor_column = con.cursor_column;
  std::string out;
  terminal_render(run.screen, f, out);
  if (out.empty()) return;
  ++run.frames;
  run.term->feed(out);
  expect_shows(*run.term, run.screen, f, std::string(where) + " " + std::to_string(run.pauses));
}

void run_pump(bool may_rest) {
  const int frames_before = run.frames;
  check_pause("poll");
  if (!may_rest || !input.keys.empty()) return;
  run.idle = run.frames == frames_before ? run.idle + 1 : 0;
  if (run.idle < 3) return;
  if (run.next == run.keys.size()) throw headless_script_end{};
  run.idle = 0;
  input_push_key(run.keys[run.next++]);
}
void run_delay_unit() {
  check_pause("delay unit");
}

TEST(TerminalRenderRun, EveryPausePointOfARunShowsThePage) {
  emulator term(50, 80);
  run = {};
  run.term = &term;
  run.screen.term_rows = 50;
  namespace k = key_words;
  // An article read and left, the 50-row picture and the next ones of menu 5, then the quit.
  run.keys = {k::down, k::enter, k::page_down, k::end,   k::esc,  // an article, read and left
              k::left, k::left,  k::enter,     k::enter,          // the 50-row picture
              k::down, k::enter, k::down,      k::down,  k::esc,  // the next picture, scrolled if tall
              k::esc,  k::enter};                                 // quit
  data.data_file = stream_open(NOCTURNIA_DATA_FILE, "rt");
  ASSERT_NE(data.data_file, nullptr);
  headless.on_pump = run_pump;  // the headless display: 50 rows, standard output on the console
  headless.on_delay_unit = run_delay_unit;
  transition_mode = 3;
  bool quit = false;
  try {
    main_menu_loop();
    quit = true;
  } catch (const headless_script_end&) {
  }
  headless_start();
  EXPECT_TRUE(quit) << "the keys ran out before the quit, " << run.frames << " frames, at menu "
                    << menu_bar_index << " item " << menu_item;
  EXPECT_EQ(run.next, run.keys.size());
  EXPECT_GT(run.frames, 300);  // the glide alone draws 200
}

INSTANTIATE_TEST_SUITE_P(ColourModes, TerminalRenderEmulator,
                         testing::Values(terminal_colors::truecolor, terminal_colors::indexed256,
                                         terminal_colors::ansi16));
#endif
}  // namespace

TEST(TerminalRender, ScreenContentNeverReachesTheTerminalAsAControl) {
  // Every code in every attribute: outside our own sequences only glyphs and our CR and LF moves.
  page p;
  for (int i = 0; i < 80 * 50; ++i)
    p.put(i / 80, i % 80, static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7));
  for (const terminal_colors colors :
       {terminal_colors::truecolor, terminal_colors::indexed256, terminal_colors::ansi16}) {
    terminal_screen screen;
    screen.colors = colors;
    screen.term_rows = 50;
    std::string out;
    terminal_render(screen, frame_of(p, 50), out);
    const scanned s = scan(out);
    for (const auto c : std::vector<unsigned char>(s.text.begin(), s.text.end()))
      EXPECT_TRUE(c >= 0x20 || c == '\r' || c == '\n') << int(c);
    for (const std::string& seq : s.sequences) {
      const char final = seq.back();
      EXPECT_NE(std::string("HABCDmhlJ").find(final), std::string::npos) << seq;
      // The one erase comes with the colours reset: it paints the default background only.
      if (final == 'J') {
        EXPECT_EQ(seq, "2J");
      }
      if (final == 'm') {
        EXPECT_FALSE(sgr_blinks(seq)) << seq;
      }
    }
    const size_t erase = out.find("\x1b[2J");
    ASSERT_NE(erase, std::string::npos);
    EXPECT_EQ(out.substr(erase - 4, 4), "\x1b[0m");
  }
}

TEST(TerminalRender, OnlyWhatChangedIsSent) {
  terminal_screen screen;
  page p = art(7, false);
  for (int c = 9; c < 14; ++c) p.put(5, c, ' ', 0x07);
  std::string out;
  terminal_render(screen, frame_of(p), out);
  const size_t whole = out.size();
  EXPECT_GT(whole, 8000u);

  out.clear();
  terminal_render(screen, frame_of(p), out);
  EXPECT_EQ(out, "");  // nothing changed, nothing sent

  p.put(12, 40, 'X', 0x1E);
  out.clear();
  terminal_render(screen, frame_of(p), out);
  EXPECT_LT(out.size(), 60u);
  EXPECT_EQ(out.find("\x1b[13;41H"), 0u);  // a change in one row needs no synchronized-output frame

  // Two changes close together are one run; the unchanged cell between is written, not skipped.
  p.put(5, 10, 'a', 0x07);
  p.put(5, 12, 'b', 0x07);
  out.clear();
  terminal_render(screen, frame_of(p), out);
  EXPECT_EQ(out.find("\x1b[6;11H"), 0u);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\x1b'), 2) << testing::PrintToString(out);  // move, colours

  // A small change comes in one piece anyway; a larger one is framed, so the terminal shows it at once.
  p.put(1, 1, 'c', 0x07);
  p.put(20, 70, 'd', 0x07);
  out.clear();
  terminal_render(screen, frame_of(p), out);
  EXPECT_EQ(out.find("2026"), std::string::npos);
  const page other = art(8, false);
  std::memcpy(p.cells.data(), other.cells.data(), 160 * 10);
  out.clear();
  terminal_render(screen, frame_of(p), out);
  EXPECT_EQ(out.substr(0, 8), "\x1b[?2026h");
  EXPECT_EQ(out.substr(out.size() - 8), "\x1b[?2026l");
  screen.sync = false;  // a terminal without them gets none
  std::memcpy(p.cells.data(), art(9, false).cells.data(), 160 * 10);
  out.clear();
  terminal_render(screen, frame_of(p), out);
  EXPECT_EQ(out.find("2026"), std::string::npos);
}

TEST(TerminalRender, TheVgaPaletteInEveryColourMode) {
  EXPECT_EQ(vga_palette[6], 0xAA5500u);  // brown
  for (int vga = 0; vga < 16; ++vga) {
    EXPECT_EQ(terminal_color256(vga), nearest256[vga]) << vga;
    EXPECT_EQ(terminal_ansi_color(vga), ansi_of_vga[vga & 7]) << vga;
  }
  const struct {
    terminal_colors colors;
    const char* brown_on_blue;
  } cases[] = {
      {terminal_colors::truecolor, "\x1b[38;2;170;85;0;48;2;0;0;170m"},
      {terminal_colors::indexed256, "\x1b[38;5;130;48;5;19m"},
      {terminal_colors::ansi16, "\x1b[33;44m"},
  };
  for (const auto& c : cases) {
    terminal_screen screen;
    screen.colors = c.colors;
    page p;
    p.put(0, 0, 'x', 0x16);
    std::string out;
    terminal_render(screen, frame_of(p), out);
    EXPECT_NE(out.find(c.brown_on_blue), std::string::npos) << testing::PrintToString(out);
  }
  terminal_screen bright;
  bright.colors = terminal_colors::ansi16;
  page p;
  p.put(0, 0, 'x', 0x0C);  // light red: bright red in ANSI order
  std::string out;
  terminal_render(bright, frame_of(p), out);
  EXPECT_NE(out.find("\x1b[91;40m"), std::string::npos);
  // From a bright foreground to a dark one, bold ends first where bright is bold (the Linux console).
  bright.bright_is_bold = true;
  p.put(0, 0, 'x', 0x04);
  out.clear();
  terminal_render(bright, frame_of(p), out);
  EXPECT_NE(out.find("\x1b[22;31m"), std::string::npos) << testing::PrintToString(out);
}

// The colour mode from the environment, and from the terminal's answer where that leaves it
// open. Variables such as XTERM_VERSION or KITTY_WINDOW_ID are inherited by everything started
// from that emulator, screen included: they count only where nothing surer speaks.
TEST(TerminalRender, ColourModeFromTheEnvironmentAndTheTerminalsAnswer) {
  using c = terminal_colors;
  const struct {
    const char* override_name;
    const char* term;
    const char* colorterm;
    bool emulator_variable;
    bool tmux;
    int terminfo_colors;
    int answer;  // -1 none
    c want;
    bool ask;
  } cases[] = {
      {nullptr, "xterm-256color", "truecolor", false, false, 256, -1, c::truecolor, false},
      {nullptr, "xterm-256color", nullptr, false, false, 256, -1, c::indexed256, true},
      {nullptr, "xterm-256color", nullptr, true, false, 256, -1, c::truecolor, true},
      {nullptr, "xterm-256color", nullptr, true, false, 256, 0, c::indexed256, false},
      {nullptr, "xterm", nullptr, false, false, 8, -1, c::ansi16, true},
      {nullptr, "xterm", nullptr, false, false, 8, 1, c::truecolor, false},
      {nullptr, "linux", nullptr, true, false, 8, -1, c::ansi16, false},
      {nullptr, "xterm-kitty", nullptr, false, false, 256, -1, c::truecolor, false},
      {nullptr, "xterm-direct", nullptr, false, false, 1 << 24, -1, c::truecolor, false},
      // screen started from xterm or kitty: the emulator's variables and COLORTERM come along
      {nullptr, "screen", "truecolor", true, false, 8, -1, c::ansi16, false},
      {nullptr, "screen-256color", nullptr, true, false, 256, -1, c::indexed256, false},
      {nullptr, "screen.xterm-256color", nullptr, true, false, 256, -1, c::indexed256, false},
      {nullptr, "tmux-256color", nullptr, true, false, 256, -1, c::indexed256, false},  // its variable lost
      {nullptr, "tmux-256color", nullptr, false, true, 256, -1, c::truecolor, false},
      {nullptr, "screen", nullptr, false, true, 8, -1, c::truecolor, false},  // tmux's own default
      // rxvt-unicode names no 24-bit colour anywhere: its answer decides
      {nullptr, "rxvt-unicode-256color", "rxvt-xpm", false, false, 256, 1, c::truecolor, false},
      {nullptr, "rxvt-unicode-256color", "rxvt-xpm", false, false, 256, 0, c::indexed256, false},
      {nullptr, "rxvt-unicode-256color", "rxvt-xpm", false, false, 256, -1, c::indexed256, true},
      {"16", "xterm-256color", "truecolor", false, false, 256, -1, c::ansi16, false},
      {"256", "linux", nullptr, false, false, 8, -1, c::indexed256, false},
      {"truecolor", "screen", nullptr, false, false, 8, -1, c::truecolor, false},
      {"nonsense", "xterm-256color", nullptr, false, false, 256, -1, c::indexed256, true},
  };
  for (const auto& k : cases) {
    terminal_color_hints hints;
    hints.override_name = k.override_name;
    hints.term = k.term;
    hints.colorterm = k.colorterm;
    hints.truecolor_emulator = k.emulator_variable;
    hints.inside_tmux = k.tmux;
    hints.terminfo_colors = k.terminfo_colors;
    hints.rgb_answer = k.answer;
    const terminal_color_choice choice = terminal_pick_colors(hints);
    SCOPED_TRACE(testing::Message() << k.term << " " << (k.override_name ? k.override_name : "")
                                    << " variable " << k.emulator_variable << " answer " << k.answer);
    EXPECT_EQ(choice.colors, k.want);
    EXPECT_EQ(choice.ask, k.ask);
  }
}

// The answer to the colour query, in the forms terminals give it, read by the decoder and judged.
TEST(TerminalRender, TheColourQuerysAnswer) {
  const struct {
    const char* bytes;
    int want;
  } cases[] = {
      {"\x1bP1$r0;38:2::1:2:3m\x1b\\", 1},
      {"\x1bP1$r38:2:1:2:3m\x1b\\", 1},
      {"\x1bP1$r0;38;2;1;2;3m\x1b\\", 1},
      {"\x1bP1$r38:2:0:1:2:3;48;5;4m\x1b\\", 1},
      {"\x1bP1$r0;38;5;16m\x1b\\", 0},     // brought down to the 256 colours
      {"\x1bP1$r0;38;2;0;0;0m\x1b\\", 0},  // another colour than the one set
      {"\x1bP1$r0m\x1b\\", 0},             // the colour dropped
      {"\x1bP0$r\x1b\\", -1},              // the request unknown
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(k.bytes)));
    terminal_decoder decoder;
    std::vector<terminal_event> events;
    const std::string bytes = std::string(k.bytes) + "q";
    terminal_decode(decoder, bytes.data(), bytes.size(), events);
    ASSERT_EQ(events.size(), 2u);  // the answer, and the key after it: nothing of it typed
    EXPECT_EQ(events[0].kind, terminal_event::kind_report);
    EXPECT_EQ(events[0].final, 'm');
    EXPECT_EQ(terminal_rgb_answer(events[0].params, events[0].param_count), k.want);
    EXPECT_EQ(events[1].key, 0x1071);
  }
  // Alt-P is still Alt-P, alone or with a key after it, and an answer cut short is never typed.
  for (const char* bytes : {"\x1bP", "\x1bPq", "\x1bP1$r0;38;2;1;2"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    terminal_decoder decoder;
    std::vector<terminal_event> events;
    terminal_decode(decoder, bytes, std::strlen(bytes), events);
    terminal_decode_flush(decoder, events);
    const bool answer = bytes[2] == '1';
    ASSERT_EQ(events.size(), answer ? 0u : bytes[2] ? 2u : 1u);
    if (!answer) {
      EXPECT_EQ(events[0].key, 0x1900);  // Alt-P: scan code 0x19, no character
    }
  }
}

TEST(TerminalRender, ATooSmallTerminalGetsANoticeUntilItGrows) {
  terminal_screen screen;
  screen.term_rows = 24;
  screen.term_columns = 80;
  page p = art(9);
  std::string out;
  terminal_render(screen, frame_of(p), out);
  EXPECT_NE(out.find("80 x 25"), std::string::npos);
  EXPECT_NE(out.find("80 x 24"), std::string::npos);
  out.clear();
  terminal_render(screen, frame_of(p), out);
  EXPECT_EQ(out, "");  // the notice stands; nothing is drawn under it

  screen.term_rows = 40;  // the 50-row mode asks for 50
  out.clear();
  terminal_render(screen, frame_of(p, 50), out);
  EXPECT_NE(out.find("80 x 50"), std::string::npos);

  screen.term_rows = 25;  // large enough again: the page is drawn whole
  out.clear();
  terminal_render(screen, frame_of(p), out);
  EXPECT_GT(out.size(), 8000u);
}
