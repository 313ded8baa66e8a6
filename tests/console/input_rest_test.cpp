#include <gtest/gtest.h>

#include <vector>

#include "commands/commands.h"
#include "console/backend_headless.h"
#include "console/input.h"

namespace {

// A poll may rest while nothing is waiting, but not the one that looks for keys typed after the
// key just taken: that rest would come between every key and the screen's answer to it.
TEST(kbd_ready, does_not_rest_right_after_a_key_was_taken) {
  // Each poll records whether it was allowed to rest; one key comes at the third.
  std::vector<bool> rests;
  headless.on_pump = [&rests](bool may_rest) {
    rests.push_back(may_rest);
    if (rests.size() == 3) input_push_key(0x4800);
  };
  while (!kbd_ready()) {
  }
  EXPECT_EQ(input_read_key(), 72);
  EXPECT_FALSE(kbd_ready());
  EXPECT_EQ(rests, (std::vector<bool>{true, true, true, false, true}));
}
}  // namespace
