// The boundary beneath the console: a backend shows video_ram and supplies keys and the mouse.
// The console calls it at its pause points; nothing above the console includes a backend.
#pragma once
#include <cstdint>

// Where standard output stands, for a backend that keeps its texts for the shell.
struct console_output_place {
  bool fresh = true;      // the screen was set up anew since the last text
  bool continues = true;  // the cursor is where the last text ended: a text now follows it
};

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
  // A text given to standard output, for the backend to keep where the user can read it;
  // place is where standard output stood before it.
  void (*message)(const char* text, console_output_place place);
  // Hand the display and the input devices back as they were found, with standard output
  // standing at place. Safe to call twice.
  void (*shutdown)(console_output_place place);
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
// Where standard output stands now.
console_output_place con_output_place();
// The backend handed back (con_backend->shutdown with where standard output stands).
void con_shutdown_backend();

// The backend in use; the headless one until a program installs another.
extern const console_backend* con_backend;
void con_use_backend(const console_backend* backend);
