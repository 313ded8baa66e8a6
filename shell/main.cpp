// nocturnia: the reader of the magazine's issue, on the terminal it is started from.
#include "console/backend.h"
#include "console/terminal/backend_terminal.h"
#include "shell/entry.h"

int main() {
  if (!terminal_start()) return 1;
  const int status = program_run();
  con_shutdown_backend();
  return status;
}
