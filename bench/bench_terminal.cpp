// The terminal renderer's figures: bytes sent for scripted scenarios of the real program
// (a menu move, a page down in the viewer, a whole glide, a whole wipe), against a full redraw
// of every frame and against the lower bound of sending only the changed cells; and the CPU
// time the terminal backend spends over 10 seconds of waiting for input on a real pty.
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/backend_headless.h"
#include "console/cp437.h"
#include "console/input.h"
#include "console/terminal/backend_terminal.h"
#include "console/terminal/terminal_input.h"
#include "console/terminal/terminal_render.h"
#include "console/video.h"
#include "screens/transitions.h"
#include "shell/entry.h"

namespace {
namespace k = key_words;

// What one scenario cost in one colour mode.
struct figures {
  size_t diff = 0;   // the renderer as it runs
  size_t whole = 0;  // every changed frame drawn whole
  size_t bound = 0;  // only the changed cells, each run with one move
  int frames = 0;
};

size_t digits(uint32_t n) {
  return std::to_string(n).size();
}

// The shortest colour parameter of a mode: "38;2;170;85;0", "38;5;130" or "33".
size_t color_bytes(int vga, terminal_colors colors) {
  const uint32_t rgb = vga_palette[vga];
  switch (colors) {
    case terminal_colors::truecolor:
      return 5 + digits(rgb >> 16) + 1 + digits(rgb >> 8 & 0xFF) + 1 + digits(rgb & 0xFF);
    case terminal_colors::indexed256:
      return 5 + digits(static_cast<uint32_t>(terminal_color256(vga)));
    case terminal_colors::ansi16:
      return 2;
  }
  return 0;
}

// The lower bound: the glyph of every changed cell, and a colour change (in its shortest form)
// wherever a changed cell's colours differ from those of the changed cell before it. Cursor
// moves are free here, so no renderer can send less.
size_t lower_bound(const uint16_t* before, const uint16_t* after, int rows, terminal_colors colors) {
  size_t bytes = 0;
  int fg = -1, bg = -1;
  for (int i = 0; i < rows * 80; ++i) {
    const uint16_t cell = after[i];
    if (cell == before[i]) continue;
    const int want_fg = cell >> 8 & 15, want_bg = cell >> 12 & 7;
    const bool set_fg = (cell & 0xFF) != 0x20 && want_fg != fg, set_bg = want_bg != bg;
    if (set_fg || set_bg)  // ESC [ fg ; bg m
      bytes += 3 + (set_fg ? color_bytes(want_fg, colors) : 0) + (set_bg ? color_bytes(want_bg, colors) : 0) +
               (set_fg && set_bg ? 1 : 0);
    if (set_fg) fg = want_fg;
    bg = want_bg;
    char glyph[3];
    bytes += static_cast<size_t>(cp437_utf8(static_cast<uint8_t>(cell & 0xFF), glyph));
  }
  return bytes;
}

constexpr terminal_colors modes[3] = {terminal_colors::truecolor, terminal_colors::indexed256,
                                      terminal_colors::ansi16};

// The headless backend's hooks: every pause point drawn into byte counters, in the three colour modes at
// once, and types the script's keys whenever the program has settled to waiting for one.
struct recorder_state {
  terminal_screen screens[3];
  uint16_t shown[80 * 50] = {};
  int shown_rows = 0;
  std::vector<key_word> script;
  size_t next = 0;
  int idle_polls = 0;
  int scenario = 0;  // index into the scenario table: what the frames of now count towards
  bool in_delay = false;
  figures counted[20][3];
} recorder;

void record() {
  const terminal_frame f = terminal_frame_of(con_view(), true);
  uint16_t now[80 * 50];
  for (int i = 0; i < f.rows * 80; ++i)
    now[i] = terminal_visible_cell(video_ram[2 * i], video_ram[2 * i + 1], true);
  bool changed = f.rows != recorder.shown_rows;
  for (int i = 0; i < f.rows * 80 && !changed; ++i) changed = now[i] != recorder.shown[i];
  std::string out;
  for (int m = 0; m < 3; ++m) {
    out.clear();
    terminal_render(recorder.screens[m], f, out);
    if (out.empty()) continue;
    figures& fig = recorder.counted[recorder.scenario + (recorder.in_delay ? 1 : 0)][m];
    fig.diff += out.size();
    ++fig.frames;
    terminal_screen fresh;
    fresh.colors = modes[m];
    std::string whole;
    terminal_render(fresh, f, whole);
    fig.whole += whole.size();
    uint16_t before[80 * 50];
    for (int i = 0; i < f.rows * 80; ++i)
      before[i] = f.rows == recorder.shown_rows ? recorder.shown[i] : 0xFFFF;
    fig.bound += lower_bound(before, now, f.rows, modes[m]);
  }
  if (changed) {
    std::memcpy(recorder.shown, now, sizeof now);
    recorder.shown_rows = f.rows;
    recorder.idle_polls = 0;
  }
}

void pump(bool may_rest) {
  record();
  if (!may_rest || !input.keys.empty()) return;
  if (++recorder.idle_polls < 3) return;  // not settled yet
  if (recorder.next >= recorder.script.size()) {
    std::fprintf(stderr, "the script ran out before the program ended\n");
    std::exit(1);
  }
  recorder.idle_polls = 0;
  recorder.scenario = static_cast<int>(2 * (recorder.next + 1));
  input_push_key(recorder.script[recorder.next++]);
}

void delay_unit() {
  recorder.in_delay = true;
  record();
  recorder.in_delay = false;
}

// The headless display (50 rows, standard output on the console) with the recorder at its polls.
void use_recorder() {
  headless_start();
  headless.on_pump = pump;
  headless.on_delay_unit = delay_unit;
}

void print_row(const char* name, const figures (&f)[3]) {
  std::printf("%-36s %4d", name, f[0].frames);
  for (const figures& m : f) {
    const double ratio = m.bound ? static_cast<double>(m.diff) / static_cast<double>(m.bound) : 0;
    std::printf(" | %8zu %8zu %8zu %5.2fx", m.diff, m.whole, m.bound, ratio);
  }
  std::printf("\n");
}

// Art-like content: every glyph and attribute in runs, a third of the cells full blocks.
void fill_art(uint8_t* cells, uint32_t seed) {
  uint32_t x = seed;
  auto next = [&] {
    x = x * 1664525u + 1013904223u;
    return x >> 8;
  };
  uint8_t attribute = 0x07;
  for (int i = 0; i < 80 * 25; ++i) {
    if (next() % 6 == 0) attribute = static_cast<uint8_t>(next() & 0x7F);
    cells[2 * i] = static_cast<uint8_t>(next() % 3 == 0 ? 0xDB : next());
    cells[2 * i + 1] = attribute;
  }
}

// The real transitions between art-like pictures.
void art_transitions() {
  use_recorder();
  con_set_video_mode(-1);
  fill_art(video_ram, 1);
  recorder.scenario = 16;
  record();
  fill_art(video_ram + offscreen_page, 2);
  recorder.scenario = 12;
  transition_glide_in();
  fill_art(video_ram + offscreen_page, 3);
  recorder.scenario = 14;
  transition_wipe_down();
  headless_start();
  const auto& c = recorder.counted;
  print_row("art-like pictures: the whole glide", c[13]);
  print_row("art-like pictures: the whole wipe", c[15]);
}

bool scenarios() {
  for (int m = 0; m < 3; ++m) recorder.screens[m].colors = modes[m];
  // Down in menu 1, Enter (its article), Page Down, Esc (the main screen wipes in), Esc (the
  // quit menu), Enter (quit).
  recorder.script = {k::down, k::enter, k::page_down, k::esc, k::esc, k::enter};
  use_recorder();
  program_run();
  headless_start();
  const auto& c = recorder.counted;
  std::printf(
      "bytes sent, per colour mode: renderer, full redraw of each frame, lower bound, renderer/bound\n");
  std::printf("%-36s %4s | %-33s | %-33s | %-33s\n", "scenario", "frames", "24-bit colour", "256 colours",
              "16 colours");
  print_row("start: the whole glide", c[1]);
  print_row("one menu move (Down)", c[2]);
  print_row("opening an article: scroll-in", c[5]);
  print_row("one page down in the viewer", c[6]);
  print_row("back to the menus: the whole wipe", c[9]);
  const bool moved = c[2][0].frames > 0 && c[6][0].frames > 0;
  if (!moved) std::printf("(a scenario drew no frames: the script did not reach its screen)\n");
  return moved;
}

// The backend on a real pty, waiting for a key for 10 seconds; the terminal side answers its
// status requests and reads everything it draws.
double idle_cpu_seconds(bool blinking, double& wall) {
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child < 0) return -1;
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    if (!terminal_start()) _exit(2);
    con_set_video_mode(-1);
    con_cursor(0);
    for (int i = 0; i < 2000; ++i) {
      video_ram[2 * i] = static_cast<uint8_t>(0xB0 + i % 4);
      video_ram[2 * i + 1] = static_cast<uint8_t>((blinking && i % 7 == 0 ? 0x80 : 0) | (i % 127));
    }
    const auto start = std::chrono::steady_clock::now();
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
      mouse_call(3);  // a screen's poll step: mouse first, then the keyboard
      mouse_call(11);
      kbd_ready();
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const double used = static_cast<double>(after.ru_utime.tv_sec - before.ru_utime.tv_sec) +
                        static_cast<double>(after.ru_stime.tv_sec - before.ru_stime.tv_sec) +
                        static_cast<double>(after.ru_utime.tv_usec - before.ru_utime.tv_usec) / 1e6 +
                        static_cast<double>(after.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1e6;
    con_shutdown_backend();
    std::fprintf(stderr, "\n@cpu %.4f\n", used);
    _exit(0);
  }
  std::string recent;  // the last bytes read, enough to hold a request or the figure
  const auto start = std::chrono::steady_clock::now();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    const size_t old = recent.size() >= 3 ? recent.size() - 3 : 0;
    recent.append(buffer, static_cast<size_t>(n));
    // answer status requests, as a terminal does
    for (size_t at = old; (at = recent.find("\x1b[5n", at)) != std::string::npos; at += 4) {
      [[maybe_unused]] const ssize_t w = write(master, "\x1b[0n", 4);
    }
    const size_t figure = recent.find("@cpu ");
    if (figure != std::string::npos && recent.find('\n', figure) != std::string::npos) {
      wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      double cpu = -1;
      std::sscanf(recent.c_str() + figure + 5, "%lf", &cpu);
      waitpid(child, nullptr, 0);
      close(master);
      return cpu;
    }
    if (recent.size() > 4096) recent.erase(0, recent.size() - 64);
  }
  waitpid(child, nullptr, 0);
  close(master);
  return -1;
}
}  // namespace

// A glide drawn by the terminal backend on a pty whose terminal answers each status request
// only after a delay (a long link): how many frames it was sent, how long the glide took, and
// whether the last frame came through.
struct slow_result {
  int frames = 0;
  size_t bytes = 0;
  double glide_seconds = 0;
  bool last_frame_arrived = false;
};
slow_result glide_over_slow_link(int answer_delay_ms) {
  slow_result result;
  int master = -1;
  winsize size{25, 80, 0, 0};
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return result;
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    if (!terminal_start()) _exit(2);
    con_set_video_mode(-1);
    con_cursor(0);
    fill_art(video_ram, 1);
    kbd_ready();
    fill_art(video_ram + offscreen_page, 2);
    video_ram[offscreen_page + 3998] = '@';  // the last cell of the last step, to be seen arriving
    const auto start = std::chrono::steady_clock::now();
    transition_glide_in();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // the poll that follows brings the last state, once the terminal has answered
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) kbd_ready();
    con_shutdown_backend();
    std::fprintf(stderr, "\n@glide %.4f\n", took);
    _exit(0);
  }
  std::vector<std::chrono::steady_clock::time_point> due;  // answers still to give
  std::string recent;
  char buffer[65536];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    ::poll(&p, 1, 2);
    const auto now = std::chrono::steady_clock::now();
    while (!due.empty() && due.front() <= now) {
      [[maybe_unused]] const ssize_t w = write(master, "\x1b[0n", 4);
      due.erase(due.begin());
    }
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    result.bytes += static_cast<size_t>(n);
    const size_t old = recent.size() >= 3 ? recent.size() - 3 : 0;
    recent.append(buffer, static_cast<size_t>(n));
    for (size_t at = old; (at = recent.find("\x1b[5n", at)) != std::string::npos; at += 4) {
      ++result.frames;
      due.push_back(now + std::chrono::milliseconds(answer_delay_ms));
    }
    if (recent.find("@\x1b[?2026l") != std::string::npos || recent.find("@\x1b[5n") != std::string::npos)
      result.last_frame_arrived = true;
    const size_t figure = recent.find("@glide ");
    if (figure != std::string::npos && recent.find('\n', figure) != std::string::npos) {
      std::sscanf(recent.c_str() + figure + 7, "%lf", &result.glide_seconds);
      break;
    }
    if (recent.size() > 8192) recent.erase(0, recent.size() - 64);
  }
  waitpid(child, nullptr, 0);
  close(master);
  return result;
}

int main(int, char** argv) {
  // The program reads data.txt where it starts; the build directory has it.
  if (access("data.txt", R_OK) != 0) {
    std::string dir = argv[0];
    dir = dir.substr(0, dir.rfind('/') + 1) + "..";
    if (chdir(dir.c_str()) != 0 || access("data.txt", R_OK) != 0) {
      std::fprintf(stderr, "bench_terminal: no data.txt here or in %s\n", dir.c_str());
      return 1;
    }
  }
  const bool ok = scenarios();
  art_transitions();
  for (const bool blinking : {false, true}) {
    double wall = 0;
    const double cpu = idle_cpu_seconds(blinking, wall);
    std::printf("idle waiting for a key, %s: %.3f CPU seconds in %.1f s (%.2f%% of one core)\n",
                blinking ? "blinking cells on the screen" : "still screen", cpu, wall, cpu * 10.0);
  }
  for (const int delay : {0, 50, 200}) {
    const slow_result r = glide_over_slow_link(delay);
    std::printf(
        "a glide to a terminal answering after %3d ms: %3d of 200 frames sent, %7zu bytes, %.2f s, "
        "last frame %s\n",
        delay, r.frames, r.bytes, r.glide_seconds, r.last_frame_arrived ? "arrived" : "MISSING");
  }
  return ok ? 0 : 1;
}
