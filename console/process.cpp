// The interrupt key and the end of the process.
#include "console/process.h"

#include <csignal>
#include <cstdlib>

#include "console/backend.h"
#include "console/stream.h"

process_state process;

void process_reset() {
  process = {};
}

void proc_ignore_break() {
  std::signal(SIGINT, SIG_IGN);
  process.break_ignored = true;
}

void proc_default_break() {
  std::signal(SIGINT, SIG_DFL);
  process.break_ignored = false;
}

void proc_exit(int16_t status) {
  // std::exit would not write out these streams' own buffers, so pending text is stored first.
  streams_flush_all();
  proc_default_break();
  con_shutdown_backend();
  // A status of -1 becomes 255, and 256 becomes 0.
  const int code = status & 0xFF;
  // A hook that throws never reaches std::exit.
  if (process.exit_hook) process.exit_hook(code);
  std::exit(code);
}
