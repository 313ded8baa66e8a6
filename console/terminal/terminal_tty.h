// The controlling terminal: its modes taken and given back, and the one restore that serves
// every way out (normal end, fatal end, termination and crash signals, uncaught exceptions).
#pragma once
#include <string>

// Opens the controlling terminal and remembers its modes; false (with the reason) when there is none.
bool tty_open(std::string& error);
// Raw input (Ctrl-C and Ctrl-\ arrive as keys, Ctrl-Z still suspends), the alternate screen,
// the cursor hidden and mouse reports on; installs the signal and exit handlers once.
void tty_take();
// Gives the terminal back exactly as found: mouse reports off while still raw, the reports
// already on their way drained, colours reset, cursor shown, alternate screen left, modes
// restored. Async-signal-safe and idempotent.
void tty_restore();
// Mouse reports in pixels whenever the terminal is taken again (after a suspension); the
// caller turns them on now.
void tty_set_pixel_mouse(bool on);

// Writes the bytes that fit without waiting; returns how many were written (-1: terminal gone).
long tty_write_some(const char* bytes, size_t count);
// Writes all bytes, waiting at most timeout_ms for the terminal to take them.
bool tty_write_all(const char* bytes, size_t count, int timeout_ms);
// Writes all bytes to standard output (a terminal), waiting at most timeout_ms.
bool tty_write_stdout(const char* bytes, size_t count, int timeout_ms);
// Reads what is there without waiting; 0 when nothing, -1 when the terminal is gone.
long tty_read(char* buffer, size_t size);
// Bytes written and not yet taken by the terminal (0 when it cannot tell).
int tty_output_queued();
// Waits for input, output room (with want_output) or a signal, at most timeout_ms (-1: no limit).
void tty_wait(int timeout_ms, bool want_output);

struct tty_size_info {
  int rows = 0;
  int columns = 0;
  int pixel_width = 0;  // of the whole text area, 0 when the terminal does not say
  int pixel_height = 0;
};
tty_size_info tty_size();

// What the signal handlers saw since the last call.
struct tty_signals {
  bool resized = false;
  bool resumed = false;  // back from a suspension: the screen must be drawn anew
};
tty_signals tty_take_signals();
