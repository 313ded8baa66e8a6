// The terminal backend: input read and decoded at every poll, the page drawn as differences,
// blink kept by our own clock, the terminal handed back on every way out.
#include "console/terminal/backend_terminal.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/input.h"
#include "console/kept_output.h"
#include "console/palette.h"
#include "console/terminal/terminal_input.h"
#include "console/terminal/terminal_pointer.h"
#include "console/terminal/terminal_render.h"
#include "console/terminal/terminal_terminfo.h"
#include "console/terminal/terminal_tty.h"
#include "console/video.h"

namespace {
// A lone Esc is told from the start of a sequence after this long without its rest.
constexpr int64_t esc_wait_ms = 30;
// One delay unit of a transition: a wipe takes 25 of them (48 ms), a glide 370 (0.7 s).
constexpr int64_t delay_unit_us = 1900;
// Longest rest at a poll; the caller polls again.
constexpr int rest_cap_ms = 250;
// A frame still owed to a terminal that could not take the last one is tried again this soon.
constexpr int retry_ms = 8;
// The terminal still holds this much of the frames before: the next one waits (is dropped).
constexpr int busy_queue_bytes = 4096;
constexpr size_t most_kept_messages = 65536;
constexpr int quick_polls_before_nap = 200;
constexpr char status_request[] = "\x1b[5n";
// A terminal that has not answered a status request by then is taken to have lost it.
constexpr int64_t answer_wait_ms = 1000;
// At the end: how long the rest of the last frame and the messages may wait for the terminal.
// With the hand-back's own budget a terminal that has stopped reading costs 1.5 s at most.
constexpr int last_frame_wait_ms = 250;
constexpr int messages_wait_ms = 500;
// How long the start waits for the terminal to answer the colour query.
constexpr int64_t color_answer_wait_ms = 200;

struct terminal_backend_state {
  terminal_decoder decoder;
  terminal_screen screen;
  terminal_pointer pointer;
  std::vector<terminal_event> events;
  std::string frame;      // the bytes of the frame being written
  size_t frame_done = 0;  // how many of them the terminal took
  bool owed = false;      // a frame was skipped: the page may differ from the terminal
  // Each frame ends with a status request; the terminal's answer says it has taken the frame
  // in, however long the way (an ssh link): until then the next frames are dropped.
  bool answers_status = false;
  int64_t waiting_since = -1;  // ms, -1 when no answer is awaited
  int64_t esc_since = -1;      // when the unfinished input started waiting
  int64_t unit_end = 0;        // microseconds: when the current delay unit ends
  bool stdout_console = true;
  bool fresh_input = false;  // keys or mouse handed over since the last rest
  bool gone = false;         // the terminal hung up
  bool finished = false;
  bool queried = false;   // the terminal may answer mode queries
  int cell_width_px = 0;  // from the terminal's answer, 0 unknown
  int cell_height_px = 0;
  bool pixel_mouse = false;
  terminal_color_hints color_hints;  // what the environment and the terminal said of colours
  console_kept_output kept;          // standard output texts, shown in the shell after the end
  struct last_frame {
    std::array<uint8_t, 8000> page{};
    int rows = 0;
    bool cursor_visible = false;
    int cursor_row = 0;
    int cursor_column = 0;
    bool blink_visible = true;
  } last;               // what was drawn last
  int quick_polls = 0;  // polls in a row that may not rest, with nothing new
};
terminal_backend_state terminal;

int64_t now_us() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
int64_t now_ms() {
  return now_us() / 1000;
}

void take_size() {
  const tty_size_info size = tty_size();
  if (size.rows > 0 && size.columns > 0) {
    terminal.screen.term_rows = size.rows;
    terminal.screen.term_columns = size.columns;
  }
  if (size.pixel_width > 0 && size.pixel_height > 0 && size.columns > 0 && size.rows > 0) {
    terminal.cell_width_px = size.pixel_width / size.columns;
    terminal.cell_height_px = size.pixel_height / size.rows;
  } else if (terminal.pixel_mouse) {
    // The cells may have changed size with the window (a new font size): ask the terminal.
    terminal.frame += "\x1b[16t";  // after what is on its way, never inside it
  }
  if (terminal.pixel_mouse)
    terminal_pointer_units(terminal.pointer, terminal.cell_width_px, terminal.cell_height_px);
}

void use_pixel_mouse() {
  if (terminal.pixel_mouse || terminal.cell_width_px <= 0 || terminal.cell_height_px <= 0) return;
  terminal.pixel_mouse = true;
  terminal_pointer_units(terminal.pointer, terminal.cell_width_px, terminal.cell_height_px);
  tty_set_pixel_mouse(true);
  terminal.frame += "\x1b[?1016h";  // after what is on its way, never inside it
}

void on_report(const terminal_event& e) {
  if (e.final == 'n' && !e.prefix && e.param_count >= 1 && e.params[0] == 0) {
    terminal.answers_status = true;
    terminal.waiting_since = -1;
  } else if (e.final == 'y' && e.prefix == '?' && e.param_count >= 2) {
    const int mode = e.params[0], value = e.params[1];
    if (mode == 2026) terminal.screen.sync = value >= 1 && value <= 3;
    if (mode == 1016 && (value == 1 || value == 2)) use_pixel_mouse();
  } else if (e.final == 'm' && !e.prefix) {
    // The colour query's answer, however late it came: a change of mode draws everything anew.
    terminal.color_hints.rgb_answer = terminal_rgb_answer(e.params, e.param_count);
    const terminal_colors colors = terminal_pick_colors(terminal.color_hints).colors;
    if (colors != terminal.screen.colors) {
      terminal.screen.colors = colors;
      terminal_render_invalidate(terminal.screen);
    }
  } else if (e.final == 't' && e.param_count >= 3 && e.params[0] == 6 && e.params[1] > 0 && e.params[2] > 0) {
    terminal.cell_height_px = e.params[1];
    terminal.cell_width_px = e.params[2];
    if (terminal.pixel_mouse) terminal_pointer_units(terminal.pointer, e.params[2], e.params[1]);
  }
}

void take_events() {
  for (const terminal_event& e : terminal.events) {
    switch (e.kind) {
      case terminal_event::kind_key:
        input_push_key(e.key);
        terminal.fresh_input = true;
        break;
      case terminal_event::kind_mouse:
        if (const key_word key = terminal_pointer_feed(terminal.pointer, e)) input_push_key(key);
        terminal.fresh_input = true;
        break;
      case terminal_event::kind_report:
        on_report(e);
        break;
    }
  }
  terminal.events.clear();
}

// The terminal went away without a hangup signal (its emulator closed): the run ends as
// a hangup ends it, rather than polling a terminal that no longer answers.
void shutdown(console_output_place place);
void lost_terminal() {
  terminal.gone = true;
  std::raise(SIGHUP);
  // Still here: the hangup is blocked or ignored. The run ends all the same, as it would have.
  shutdown(con_output_place());
  std::exit(128 + SIGHUP);
}

void read_input() {
  char buffer[4096];
  for (int reads = 0; reads < 16; ++reads) {
    const long n = tty_read(buffer, sizeof buffer);
    if (n < 0) lost_terminal();
    if (n <= 0) break;
    terminal_decode(terminal.decoder, buffer, static_cast<size_t>(n), terminal.events);
  }
  if (terminal_decode_waiting(terminal.decoder)) {
    const int64_t now = now_ms();
    if (terminal.esc_since < 0) terminal.esc_since = now;
    if (now - terminal.esc_since >= esc_wait_ms) terminal_decode_flush(terminal.decoder, terminal.events);
  }
  if (!terminal_decode_waiting(terminal.decoder)) terminal.esc_since = -1;
  take_events();
}

void take_signals() {
  const tty_signals s = tty_take_signals();
  if (s.resumed) {
    // What was on its way when we stopped is gone with the screen it was for; CAN ends any
    // sequence it left open, so the frames from here on are read whole.
    terminal.frame.assign(1, '\x18');
    terminal.frame_done = 0;
    terminal.decoder.pending.clear();
    terminal.waiting_since = -1;
  }
  if (s.resized || s.resumed) {
    take_size();
    terminal_render_invalidate(terminal.screen);
  }
}

// Hands the terminal what is left of the frame in flight; true when it took it all.
bool flush_frame() {
  if (terminal.frame_done < terminal.frame.size()) {
    const long n = tty_write_some(terminal.frame.data() + terminal.frame_done,
                                  terminal.frame.size() - terminal.frame_done);
    if (n < 0) {
      lost_terminal();
      terminal.frame_done = terminal.frame.size();
    } else {
      terminal.frame_done += static_cast<size_t>(n);
    }
  }
  if (terminal.frame_done < terminal.frame.size()) return false;
  terminal.frame.clear();
  terminal.frame_done = 0;
  return true;
}

terminal_frame current_frame() {
  return terminal_frame_of(con_view(), vga_blink_visible(now_ms()));
}

// Whether the frame is the one drawn last (a cheap test: the polls come in tight loops).
bool unchanged(const terminal_frame& f) {
  terminal_backend_state::last_frame& last = terminal.last;
  const size_t bytes = static_cast<size_t>(f.rows) * video_row_bytes;
  const bool same = (terminal.screen.valid || terminal.screen.notice) && last.rows == f.rows &&
                    last.cursor_visible == f.cursor_visible && last.cursor_row == f.cursor_row &&
                    last.cursor_column == f.cursor_column && last.blink_visible == f.blink_visible &&
                    std::memcmp(last.page.data(), f.page, bytes) == 0;
  if (same) return true;
  last.rows = f.rows;
  last.cursor_visible = f.cursor_visible;
  last.cursor_row = f.cursor_row;
  last.cursor_column = f.cursor_column;
  last.blink_visible = f.blink_visible;
  std::memcpy(last.page.data(), f.page, bytes);
  return false;
}

// Brings the terminal in step with video_ram, unless it is still busy with what came before:
// then this state is skipped, and a later one (the last one at the latest) takes its place.
void show() {
  if (terminal.gone) return;
  if (!flush_frame() || tty_output_queued() > busy_queue_bytes) {
    terminal.owed = true;
    return;
  }
  if (terminal.waiting_since >= 0) {
    if (now_ms() - terminal.waiting_since < answer_wait_ms) {
      terminal.owed = true;
      return;
    }
    terminal.answers_status = false;  // it stopped answering: draw without waiting from now on
  }
  terminal.waiting_since = -1;
  terminal.owed = false;
  const terminal_frame frame = current_frame();
  if (unchanged(frame)) return;
  terminal_render(terminal.screen, frame, terminal.frame);
  if (terminal.answers_status && !terminal.frame.empty()) {
    terminal.frame += status_request;
    terminal.waiting_since = now_ms();
  }
  flush_frame();
}

void deliver_pointer(bool with_motion) {
  const terminal_pointer_step step = terminal_pointer_poll(terminal.pointer, with_motion);
  if (step.buttons_changed) input_set_buttons(step.buttons);
  if (step.dx || step.dy) input_add_motion(step.dx, step.dy);
  if (step.buttons_changed || step.dx || step.dy) terminal.fresh_input = true;
}

int rest_time_ms() {
  int64_t rest = rest_cap_ms;
  const int64_t now = now_ms();
  if (terminal.esc_since >= 0) rest = std::min(rest, terminal.esc_since + esc_wait_ms - now);
  if (terminal.owed || !terminal.frame.empty()) rest = std::min<int64_t>(rest, retry_ms);
  if (terminal_page_blinks(current_frame()))
    rest = std::min<int64_t>(rest, vga_blink_half_ms - now % vga_blink_half_ms);
  return static_cast<int>(std::max<int64_t>(rest, 0));
}

void pump(bool may_rest) {
  if (terminal.finished) return;
  take_signals();
  read_input();
  deliver_pointer(may_rest);
  show();
  if (!may_rest) {
    // Only a wait for a button's release polls without resting (mouse function 3 over and
    // over): a millisecond's nap there now and then costs no one anything.
    if (terminal.fresh_input || !terminal.frame.empty()) terminal.quick_polls = 0;
    if (++terminal.quick_polls > quick_polls_before_nap) tty_wait(1, false);
    return;
  }
  terminal.quick_polls = 0;
  if (!input.keys.empty() || terminal_pointer_busy(terminal.pointer) || terminal.gone) return;
  // Input just handed over is acted on before the next rest: the screen it changes is drawn
  // at the polls that follow, not after a rest (reading a key ends with a poll of its own).
  if (terminal.fresh_input) {
    terminal.fresh_input = false;
    return;
  }
  tty_wait(rest_time_ms(), !terminal.frame.empty());
  take_signals();
  read_input();
  show();
}

void delay_unit() {
  if (terminal.finished) return;
  take_signals();
  read_input();
  show();
  // The units follow one another at a fixed pace; time spent drawing counts inside the unit,
  // and a unit that came late starts the pace anew instead of hurrying to catch up.
  const int64_t now = now_us();
  terminal.unit_end =
      now - terminal.unit_end > delay_unit_us ? now + delay_unit_us : terminal.unit_end + delay_unit_us;
  timespec until{static_cast<time_t>(terminal.unit_end / 1000000),
                 static_cast<long>(terminal.unit_end % 1000000 * 1000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
  }
}

// 50 rows whatever the window's size now: a window too short for them shows the notice of the
// size needed until it is made larger (any key still goes on), rather than half the screen.
int16_t max_rows() {
  return 50;
}

bool stdout_is_console() {
  return terminal.stdout_console;
}

// The shell gets the output as a stream (console/kept_output.h says which of it).
void message(const char* text, console_output_place place) {
  if (terminal.stdout_console) con_keep_output(terminal.kept, text, place, most_kept_messages);
}

void shutdown(console_output_place place) {
  if (terminal.finished) return;
  terminal.finished = true;
  if (!terminal.gone)
    tty_write_all(terminal.frame.data() + terminal.frame_done, terminal.frame.size() - terminal.frame_done,
                  last_frame_wait_ms);
  tty_restore();
  const std::string out = con_kept_output_text(terminal.kept, place);
  // Bounded like every write to the terminal: one that has stopped reading does not hold the end.
  if (!out.empty() && !terminal.gone) tty_write_stdout(out.data(), out.size(), messages_wait_ms);
}

const console_backend terminal_backend = {pump, delay_unit, max_rows, stdout_is_console, message, shutdown};

}  // namespace

bool terminal_start() {
  std::string error;
  if (!tty_open(error)) {
    std::fprintf(stderr, "nocturnia: needs a terminal to run in (%s)\n", error.c_str());
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term != nullptr && std::strcmp(term, "dumb") == 0) {
    std::fprintf(stderr, "nocturnia: this terminal (TERM=dumb) cannot show the screen\n");
    return false;
  }
  if (term == nullptr || *term == '\0') term = "vt100";  // nothing said: what every terminal understands
  terminal = {};
  terminal_color_hints& hints = terminal.color_hints;
  hints.override_name = std::getenv("NOCTURNIA_COLOR");
  hints.term = term;
  hints.colorterm = std::getenv("COLORTERM");
  hints.term_program = std::getenv("TERM_PROGRAM");
  hints.inside_tmux = std::getenv("TMUX") != nullptr;
  const char* vte = std::getenv("VTE_VERSION");
  hints.truecolor_emulator = (vte && std::atoi(vte) >= 3600) || std::getenv("KITTY_WINDOW_ID") ||
                             std::getenv("WEZTERM_PANE") || std::getenv("ALACRITTY_WINDOW_ID") ||
                             std::getenv("KONSOLE_VERSION") || std::getenv("XTERM_VERSION") ||
                             std::getenv("WT_SESSION");
  const terminal_terminfo info = terminal_terminfo_load(term);
  terminal.decoder.extra_keys = info.keys;
  hints.terminfo_colors = info.colors;
  hints.terminfo_rgb = info.rgb;
  const terminal_color_choice colors = terminal_pick_colors(hints);
  terminal.screen.colors = colors.colors;
  terminal.stdout_console = isatty(STDOUT_FILENO);
  const bool linux_console = std::strcmp(term, "linux") == 0;
  // The Linux console knows neither synchronized output nor the queries: it would print them.
  terminal.screen.sync = !linux_console;
  terminal.screen.bright_is_bold = linux_console;
  terminal.queried = !linux_console;
  tty_take();
  take_size();
  if (terminal.queried) {
    std::string queries = "\x1b[16t\x1b[?2026$p\x1b[?1016$p";
    if (colors.ask) queries += terminal_rgb_query;
    queries += "\x1b[5n";
    tty_write_all(queries.data(), queries.size(), 500);
    // The answers come in the order asked: the status answer says every answer that will come
    // is in. The first frame waits for them a moment, so that it is drawn in the right colours.
    if (colors.ask) {
      const int64_t until = now_ms() + color_answer_wait_ms;
      for (int64_t now = now_ms(); !terminal.answers_status && now < until; now = now_ms()) {
        tty_wait(static_cast<int>(until - now), false);
        read_input();
      }
    }
  }
  terminal_render_invalidate(terminal.screen);
  con_use_backend(&terminal_backend);
  input_set_mouse(3);
  return true;
}
