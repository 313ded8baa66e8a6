// The output kept for after the end: the stream, and a notice at a place of the screen only
// while its screen lasts.
#include "console/kept_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A table of cases, each a list of texts with the place each was written to, the place when the
// program ends, and the output expected afterwards. One loop feeds the texts to con_keep_output
// and reads the result back with con_kept_output_text.
struct kept_text {
  const char* text;
  console_output_place place;
};
struct kept_case {
  const char* name;
  std::vector<kept_text> texts;
  console_output_place at_end;
  std::string shown;
};
}  // namespace

TEST(KeptOutput, TheStreamAndTheNoticesOfTheLastScreen) {
  // The first flag marks a new screen, the second a text of the stream as opposed to a notice
  // elsewhere on the screen. at_end uses the same type: ending on a fresh screen drops a notice
  // still pending, ending on the notice's own screen keeps it.
  constexpr console_output_place fresh{true, true}, follows{false, true}, elsewhere{false, false};
  const kept_case cases[] = {
      {"a text after another", {{"Checking.", fresh}, {"..", follows}}, follows, "Checking...\n"},
      {"a new screen starts a line", {{"Checking.", fresh}, {"Fatal.", fresh}}, fresh, "Checking.\nFatal.\n"},
      {"a notice left on the last screen",
       {{"Checking.", fresh}, {"Saved", elsewhere}},
       elsewhere,
       "Checking.\nSaved\n"},
      {"a notice gone with its screen", {{"Checking.", fresh}, {"Saved", elsewhere}}, fresh, "Checking.\n"},
      {"a notice, then a new screen's text",
       {{"Checking.", fresh}, {"Saved", elsewhere}, {"Fatal.", fresh}},
       follows,
       "Checking.\nFatal.\n"},
      {"code page 437 as UTF-8", {{"\xFE ok", fresh}}, follows, "\xE2\x96\xA0 ok\n"},
      {"nothing", {}, fresh, ""},
  };
  for (const kept_case& c : cases) {
    SCOPED_TRACE(c.name);
    console_kept_output kept;
    for (const kept_text& t : c.texts) con_keep_output(kept, t.text, t.place, 1000);
    EXPECT_EQ(con_kept_output_text(kept, c.at_end), c.shown);
    EXPECT_EQ(con_kept_output_text(kept, c.at_end), "");  // given once
  }
}
