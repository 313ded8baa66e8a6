#include "console/backend.h"

extern const console_backend headless_backend;

const console_backend* con_backend = &headless_backend;

void con_use_backend(const console_backend* backend) {
  con_backend = backend ? backend : &headless_backend;
}
