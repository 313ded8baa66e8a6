#include "console/web/backend_web.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/input.h"
#include "console/kept_output.h"
#include "console/terminal/terminal_pointer.h"
#include "console/vga/vga_raster.h"
#include "console/video.h"
#include "console/web/web_keys.h"

// What the page provides (page.js, as Module.nocturnia): putting the pixel rows top to bottom
// (excluded) of a frame on the canvas, a rest that ends at the next input event or after ms
// (never, for -1), a plain pause, and the end of the run.
EM_JS(void, web_page_present, (const vga_pixel* pixels, int row_bytes, int top, int bottom), {
  Module.nocturnia.present(HEAPU8.subarray(pixels + top * row_bytes, pixels + bottom * row_bytes), top,
                           bottom);
});
EM_ASYNC_JS(void, web_page_rest, (int ms), { await Module.nocturnia.rest(ms); });
EM_ASYNC_JS(void, web_page_pause, (int ms), { await Module.nocturnia.pause(ms); });
EM_JS(void, web_page_end, (const char* messages, bool quit),
      { Module.nocturnia.end(UTF8ToString(messages), quit); });

namespace {
// One delay unit of a transition: a wipe takes 25 of them (48 ms), a glide 370 (0.7 s).
constexpr double delay_unit_ms = 1.9;
// The units run ahead of the clock by this much before the browser gets its turn (its timers
// are not finer than that); a unit this late starts the pace anew instead of hurrying.
constexpr double pause_ahead_ms = 4;
constexpr double late_ms = 100;
// Polls in a row that may not rest (a wait for a button's release) before the browser gets
// its turn.
constexpr int quick_polls_before_rest = 200;
constexpr int quick_rest_ms = 4;
constexpr size_t most_kept_messages = 65536;
constexpr int web_key_name_size = 32;

struct web_backend_state {
  terminal_pointer pointer;
  std::vector<vga_pixel> pixels = std::vector<vga_pixel>(static_cast<size_t>(vga_width) * vga_height);
  std::array<uint8_t, 8000> page{};  // what was drawn last
  int rows = 0;
  bool blink_visible = true;
  bool drawn = false;
  double unit_end = 0;
  int quick_polls = 0;
  bool fresh_input = false;
  bool finished = false;
  bool quit = false;  // the run ended with the quit, not a fatal message
  console_kept_output kept;
};
web_backend_state web;

bool blinks_now() {
  return vga_blink_visible(static_cast<int64_t>(emscripten_get_now()));
}

// Whether a text row holds a blinking cell.
bool row_blinks(const uint8_t* row) {
  for (int c = 0; c < 80; ++c)
    if (row[2 * c + 1] & 0x80) return true;
  return false;
}

// The text rows the canvas shows: 25, or 50 in the 50-row mode.
int shown_rows(const console_view& view) {
  return view.rows > 25 ? 50 : 25;
}

// Brings the canvas in step with the page: the text rows that changed (or that blink, when
// the phase changed) are drawn; nothing, when nothing changed.
void show() {
  const console_view view = con_view();
  const int rows = shown_rows(view);
  const bool visible = vga_page_blinks(view.page, rows) ? blinks_now() : true;
  const bool whole = !web.drawn || web.rows != rows;
  int first = rows, last = -1;
  for (int r = 0; r < rows; ++r) {
    const uint8_t* now = view.page + r * video_row_bytes;
    const uint8_t* before = web.page.data() + r * video_row_bytes;
    if (whole || std::memcmp(now, before, video_row_bytes) != 0 ||
        (web.blink_visible != visible && row_blinks(now))) {
      first = std::min(first, r);
      last = r;
    }
  }
  web.blink_visible = visible;
  if (last < 0) return;
  web.drawn = true;
  web.rows = rows;
  std::memcpy(web.page.data(), view.page, static_cast<size_t>(rows) * video_row_bytes);
  vga_raster(view.page, rows, visible, web.pixels.data());
  const int cell_height = vga_height / rows;
  web_page_present(web.pixels.data(), vga_width * static_cast<int>(sizeof(vga_pixel)), first * cell_height,
                   (last + 1) * cell_height);
}

// A rest until input comes, or until the blink phase changes while cells blink.
int rest_ms() {
  const console_view view = con_view();
  if (!vga_page_blinks(view.page, shown_rows(view))) return -1;
  const int64_t now = static_cast<int64_t>(emscripten_get_now());
  return static_cast<int>(vga_blink_half_ms - now % vga_blink_half_ms) + 1;
}

void deliver_pointer(bool with_motion) {
  // One unit of motion is one cell crossed: 9 pixels across, a text row down.
  const int unit_y = vga_height / shown_rows(con_view());
  if (web.pointer.unit_x != vga_cell_width || web.pointer.unit_y != unit_y)
    terminal_pointer_units(web.pointer, vga_cell_width, unit_y);
  const terminal_pointer_step step = terminal_pointer_poll(web.pointer, with_motion);
  if (step.buttons_changed) input_set_buttons(step.buttons);
  if (step.dx || step.dy) input_add_motion(step.dx, step.dy);
  if (step.buttons_changed || step.dx || step.dy) web.fresh_input = true;
}

void pump(bool may_rest) {
  if (web.finished) return;
  deliver_pointer(may_rest);
  if (!may_rest) {
    // Events arrive only while the browser has its turn: however busy the polls, it gets one
    // every so many of them (a held button's release could never come otherwise).
    if (++web.quick_polls > quick_polls_before_rest) {
      web.quick_polls = 0;
      show();
      web_page_rest(quick_rest_ms);
    }
    return;
  }
  web.quick_polls = 0;
  if (!input.keys.empty() || terminal_pointer_busy(web.pointer)) return;
  // Input just handed over is acted on before the next rest.
  if (web.fresh_input) {
    web.fresh_input = false;
    return;
  }
  show();
  web_page_rest(rest_ms());
}

void delay_unit() {
  if (web.finished) return;
  const double now = emscripten_get_now();
  if (now - web.unit_end > late_ms) web.unit_end = now;
  web.unit_end += delay_unit_ms;
  if (web.unit_end - now < pause_ahead_ms) return;
  show();
  web_page_pause(static_cast<int>(web.unit_end - now));
}

int16_t max_rows() {
  return 50;
}

bool stdout_is_console() {
  return true;
}

// Standard output as a stream, for the page to show at the end (console/kept_output.h).
void message(const char* text, console_output_place place) {
  con_keep_output(web.kept, text, place, most_kept_messages);
}

void shutdown(console_output_place place) {
  if (web.finished) return;
  show();
  web.finished = true;
  web_page_end(con_kept_output_text(web.kept, place).c_str(), web.quit);
}

const console_backend web_backend = {pump, delay_unit, max_rows, stdout_is_console, message, shutdown};

}  // namespace

void web_quit() {
  web.quit = true;
  con_shutdown_backend();
}

void web_start() {
  web = {};
  con_use_backend(&web_backend);
  input_set_mouse(2);
}

// The page's events. Each returns at once; the program takes them at its next poll.
extern "C" {
// A keydown: the page writes its key and code names (UTF-8, up to 31 bytes each) into the two
// texts at web_key_names(), then calls web_key; it returns the key word delivered, 0 for a key
// left to the browser.
EMSCRIPTEN_KEEPALIVE char* web_key_names() {
  static char names[2 * web_key_name_size];
  return names;
}

EMSCRIPTEN_KEEPALIVE int web_key(int modifiers) {
  char* names = web_key_names();
  names[web_key_name_size - 1] = names[2 * web_key_name_size - 1] = '\0';
  const key_word word = web_key_word(names, names + web_key_name_size, modifiers);
  if (word != 0 && !web.finished) {
    input_push_key(word);
    web.fresh_input = true;
  }
  return word;
}

// A pointer report in canvas pixels (0-719, 0-399): kind 0 motion, 1 press, 2 release;
// button 0 left, 2 right, 3 none.
EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, int button, int x, int y) {
  if (web.finished) return;
  terminal_event report;
  report.kind = terminal_event::kind_mouse;
  report.button = button;
  report.press = kind == 1;
  report.motion = kind == 0;
  report.x = x;
  report.y = y;
  terminal_pointer_feed(web.pointer, report);
  web.fresh_input = true;
}
}
