// nocturnia in a web browser: the reader of the magazine's issue on the page's canvas.
#include "console/web/backend_web.h"
#include "shell/entry.h"

int main() {
  web_start();
  const int status = program_run();
  web_quit();
  return status;
}
