// The backend for a real terminal: raw input, mouse reports, frames drawn as differences.
#pragma once

// Takes the controlling terminal and installs the terminal backend. On failure prints one
// line on standard error and returns false.
bool terminal_start();
