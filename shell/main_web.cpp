// nocturnia in a web browser: the reader of the magazine's issue on the page's canvas.
#include "console/backend.h"
#include "console/web/backend_web.h"
#include "shell/entry.h"

int main() {
  web_start();
  const int status = program_run();
  con_backend->shutdown();
  return status;
}
