// The interrupt key and the end of the process.
#pragma once
#include <cstdint>

void proc_ignore_break();
void proc_default_break();
// Flushes every open stream, gives the interrupt key its default back, hands the display
// back and ends the process with the low 8 bits of status.
[[noreturn]] void proc_exit(int16_t status);

struct process_state {
  bool break_ignored = false;
  // Tests install a hook that throws instead of ending the process.
  void (*exit_hook)(int status) = nullptr;
};
extern process_state process;
void process_reset();
