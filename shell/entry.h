// The program from start to quit.
#pragma once

// Runs the start sequence, the main menu loop and the stop sequence; returns the exit status.
int program_run();
