/*
 * Holds the shared run state; resetting assigns in place, so references stay valid.
 */
#include "commands/state.h"

run_state run;

void run_reset() {
  run = {};
}
