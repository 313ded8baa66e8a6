// The boundary beneath the console: a backend shows video_ram and supplies keys and the mouse.
// The console calls it at its pause points; nothing above the console includes a backend.
#pragma once
#include <cstdint>

struct console_backend {
  // An input poll: take what the devices delivered into the key queue and the mouse state,
  // and bring the display in step with video_ram. With may_rest the backend may sleep until
  // input arrives or a short while passes (the caller polls again).
  void (*pump)(bool may_rest);
  // One delay unit of a transition: display in step, then a fixed short pause.
  void (*delay_unit)();
  // The largest number of text rows the display can show, 25 or more.
  int16_t (*max_rows)();
  // Whether standard output is this console (teletype into video_ram) or redirected.
  bool (*stdout_is_console)();
  // A text given to standard output, for the backend to keep where the user can read it.
  void (*message)(const char* text);
  // Hand the display and the input devices back as they were found. Safe to call twice.
  void (*shutdown)();
};

// What a backend shows: the displayed page and the hardware cursor as the console holds them
// now. The console makes it; a backend draws from it without reading the console's state.
struct console_view {
  const uint8_t* page = nullptr;  // cells, 160 bytes a row
  int rows = 25;                  // 25 or 50
  bool cursor_visible = false;
  int cursor_row = 1;  // from 1, screen coordinates
  int cursor_column = 1;
};
console_view con_view();

// The backend in use; the headless one until a program installs another.
extern const console_backend* con_backend;
void con_use_backend(const console_backend* backend);
