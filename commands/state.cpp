#include "commands/state.h"

shell_state shell;

void shell_reset() {
  shell = {};
}
