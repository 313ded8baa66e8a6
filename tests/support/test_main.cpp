/*
 * Runs the tests with every area reset before and after each one, and turns a process exit into a
 * test_exit exception that a test can catch.
 */
#include <gtest/gtest.h>

#include "console/process.h"
#include "support/reset.h"
#include "support/system_reset.h"

namespace {
[[noreturn]] void throw_exit(int status) {
  throw test_exit{status};
}

class reset_listener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { reset_all_areas(); }
  void OnTestEnd(const testing::TestInfo&) override { reset_all_areas(); }
};
}  // namespace

void reset_all_areas() {
  system_reset();
  // Set after system_reset, which resets the process state.
  process.exit_hook = throw_exit;
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new reset_listener);
  return RUN_ALL_TESTS();
}
