/*
 * Keeps the backend in use and packs console state into small values for it; the page pointer
 * still refers to live video memory.
 */
#include "console/backend.h"

#include "console/video.h"

extern const console_backend headless_backend;

const console_backend* con_backend = &headless_backend;

void con_use_backend(const console_backend* backend) {
  // Null selects the headless backend, so con_shutdown_backend needs no check.
  con_backend = backend ? backend : &headless_backend;
}

console_view con_view() {
  return {video_ram, con.rows, con.cursor_visible, con.cursor_row, con.cursor_column};
}

console_output_place con_output_place() {
  return {con.output_fresh, con.cursor_row == con.output_row && con.cursor_column == con.output_column};
}

void con_shutdown_backend() {
  con_backend->shutdown(con_output_place());
}
