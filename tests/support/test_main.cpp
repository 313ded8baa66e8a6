#include <gtest/gtest.h>

#include "console/backend_headless.h"
#include "console/heap.h"
#include "console/input.h"
#include "console/process.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "reader/names.h"
#include "reader/viewer.h"
#include "screens/pages.h"
#include "screens/transitions.h"
#include "shell/commands.h"
#include "shell/state.h"
#include "support/reset.h"
#include "toolkit/box.h"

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
  data_file_reset();
  heap_reset();
  input_reset();
  con_reset();
  headless_start();
  process_reset();
  process.exit_hook = throw_exit;
  shell_reset();
  commands_reset();
  transitions_reset();
  pictures_reset();
  box_reset();
  names_reset();
  viewer_reset();
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new reset_listener);
  return RUN_ALL_TESTS();
}
