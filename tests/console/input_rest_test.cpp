#include <gtest/gtest.h>

#include <vector>

#include "commands/commands.h"
#include "console/backend.h"
#include "console/input.h"

namespace {
// A backend that records whether each poll was allowed to rest; one key comes at the third.
std::vector<bool> rests;
void recording_pump(bool may_rest) {
  rests.push_back(may_rest);
  if (rests.size() == 3) input_push_key(0x4800);
}
void no_unit() {}
int16_t rows() {
  return 25;
}
bool console_out() {
  return true;
}
void no_message(const char*) {}
void no_shutdown() {}
const console_backend recording = {recording_pump, no_unit, rows, console_out, no_message, no_shutdown};

// A poll may rest while nothing is waiting, but not the one that looks for keys typed after the
// key just taken: that rest would come between every key and the screen's answer to it.
TEST(kbd_ready, does_not_rest_right_after_a_key_was_taken) {
  rests.clear();
  con_use_backend(&recording);
  while (!kbd_ready()) {
  }
  EXPECT_EQ(input_read_key(), 72);
  EXPECT_FALSE(kbd_ready());
  EXPECT_EQ(rests, (std::vector<bool>{true, true, true, false, true}));
}
}  // namespace
