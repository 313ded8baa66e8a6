// The program from start to quit: what the start sequence leaves, and the screen at the end.
#include "shell/entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "commands/commands.h"
#include "commands/state.h"
#include "console/backend_headless.h"
#include "console/heap.h"
#include "console/input.h"
#include "console/process.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "screens/transitions.h"
#include "support/reset.h"
#include "support/screen_dump.h"

namespace {

namespace fs = std::filesystem;

// Runs in a directory of its own holding the shipped data file.
class ProgramRun : public testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    // A fresh directory: one named by the process id could hold what a killed run left.
    std::string name = (fs::temp_directory_path() / "nocturnia-entry-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name;
    fs::copy_file(NOCTURNIA_DATA_FILE, dir_ / "data.txt", fs::copy_options::overwrite_existing);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  fs::path home_, dir_;
};

TEST_F(ProgramRun, QuitLeavesTheBlankStartModeWithTheCursorShown) {
  headless.max_rows = 25;
  headless_keys({"Esc", "Enter"});  // Esc opens the quit menu at "Are You Sure?"
  EXPECT_EQ(program_run(), 0);
  EXPECT_EQ(quit_flag, 1);
  EXPECT_EQ(con.rows, 25);
  EXPECT_TRUE(con.cursor_visible);
  EXPECT_EQ(con.cursor_row, 1);
  EXPECT_EQ(con.cursor_column, 1);
  for (int i = 0; i < video_ram_size; i += 2) ASSERT_EQ(video_ram[i] | video_ram[i + 1] << 8, 0x0720) << i;
  EXPECT_FALSE(process.break_ignored);
  EXPECT_EQ(data.data_file, nullptr);
  EXPECT_EQ(heap.blocks_in_use, 0);
  EXPECT_NE(headless.messages.find("Checking validity of data file. Please Wait.\n"), std::string::npos);
}

TEST_F(ProgramRun, StartSequenceBeforeTheFirstMenu) {
  input_set_mouse(3);
  try {
    program_run();  // no keys: runs until the first menu waits
    FAIL();
  } catch (const headless_script_end&) {
  }
  EXPECT_TRUE(process.break_ignored);
  EXPECT_FALSE(con.cursor_visible);
  EXPECT_EQ(mouse_present, 1);
  EXPECT_NE(data.data_file, nullptr);
  EXPECT_EQ(transition_mode, 0);         // the first main screen glided in and set it back
  EXPECT_GE(headless.delay_units, 370);  // the glide's units
  EXPECT_EQ(menu_bar_index, 1);
  EXPECT_EQ(menu_item, 1);
}

TEST_F(ProgramRun, TheInterruptKeyIsAKeyLikeAnyOther) {
  headless_key(0x2E, 3);  // Ctrl-C: scan code of C, character 3
  headless_keys({"Left", "Enter"});
  EXPECT_EQ(program_run(), 0);
}

TEST_F(ProgramRun, MissingDataFileEndsWithStatusOne) {
  fs::remove("data.txt");
  try {
    program_run();
    FAIL();
  } catch (const test_exit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(screen_rows(1, 1, 1, 26), "\nUnable to open data file. ");
  EXPECT_TRUE(con.cursor_visible);
}

}  // namespace
