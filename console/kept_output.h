// What standard output said while a backend showed the screen, kept for the user to read after
// the end (in the shell, or on the page).
#pragma once
#include <cstddef>
#include <string>

#include "console/backend.h"

// A notice written at a place of the screen (the save's on row 25) is part of that screen and
// goes with it when the screen is set up anew; only if the run ends on that screen is it kept.
// Output on a screen that was set up anew starts a line of its own, as it started at the top of
// the cleared screen.
struct console_kept_output {
  std::string stream;  // the texts that followed one another
  std::string placed;  // output written at a place of the screen since it was last set up
};

// Keeps a text given to standard output at place; nothing more once over limit bytes.
void con_keep_output(console_kept_output& kept, const char* text, console_output_place place, size_t limit);
// All that is kept, for a run ending with standard output at place: UTF-8 (code page 437
// glyphs, line ends as line ends), ending in a line end unless empty. Empties kept.
std::string con_kept_output_text(console_kept_output& kept, console_output_place place);
