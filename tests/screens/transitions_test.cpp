#include "screens/transitions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "console/backend_headless.h"
#include "console/video.h"
#include "support/screen_dump.h"

namespace {
constexpr uint8_t old_attr = 0x70;

// The old screen: dots in 0x70. The new one at offscreen_page: row r in attribute r, so the
// attribute runs of a screen row tell which rows of the new screen it shows, and where.
void prepare_pages() {
  for (int cell = 0; cell < 2000; ++cell) {
    video_ram[2 * cell] = '.';
    video_ram[2 * cell + 1] = old_attr;
    video_ram[offscreen_page + 2 * cell] = static_cast<uint8_t>('!' + cell % 80);
    video_ram[offscreen_page + 2 * cell + 1] = static_cast<uint8_t>(1 + cell / 80);
  }
}

int new_cells() {
  int n = 0;
  for (int cell = 0; cell < 2000; ++cell) n += video_ram[2 * cell + 1] != old_attr;
  return n;
}

bool visible_equals_offscreen() {
  return std::memcmp(video_ram, video_ram + offscreen_page, 4000) == 0;
}

// At every delay unit, the screen as the steps before that unit left it: the attribute runs
// of each row and the number of cells that show the new screen.
struct recorder {
  std::map<int, std::vector<std::string>> screens;
  std::vector<int> cells{0};  // index: delay unit

  recorder() {
    headless.on_delay_unit = [this] {
      cells.push_back(new_cells());
      auto& rows = screens[headless.delay_units];
      for (int r = 1; r <= 25; ++r) rows.push_back(screen_attrs(r, 1, r, 80));
    };
  }
  std::string rows(int unit, int top, int bottom) {
    std::string out;
    for (int r = top; r <= bottom; ++r) out += screens[unit][static_cast<size_t>(r - 1)];
    return out;
  }
};

TEST(transition_wipe_down, reveals_the_new_screen_from_the_top_a_row_a_step) {
  prepare_pages();
  recorder r;
  transition_wipe_down();
  EXPECT_EQ(headless.delay_units, 25);
  EXPECT_EQ(r.rows(1, 1, 2), "\n70*80\n70*80");                   // before step 1
  EXPECT_EQ(r.rows(2, 1, 3), "\n01*80\n70*80\n70*80");            // after step 1
  EXPECT_EQ(r.rows(14, 12, 15), "\n0C*80\n0D*80\n70*80\n70*80");  // after step 13
  EXPECT_EQ(r.rows(25, 23, 25), "\n17*80\n18*80\n70*80");         // after step 24
  EXPECT_TRUE(visible_equals_offscreen());
}

TEST(transition_scroll_in, raises_the_new_screen_from_the_bottom_a_row_a_step) {
  prepare_pages();
  recorder r;
  transition_scroll_in();
  EXPECT_EQ(headless.delay_units, 25);
  EXPECT_EQ(r.rows(2, 23, 25), "\n70*80\n70*80\n01*80");  // after step 1: new row 1 on row 25
  EXPECT_EQ(r.rows(14, 12, 14), "\n70*80\n01*80\n02*80") << "after step 13 rows 13-25 show rows 1-13";
  EXPECT_EQ(r.rows(14, 25, 25), "\n0D*80");
  EXPECT_EQ(r.rows(25, 1, 2), "\n70*80\n01*80");  // after step 24
  EXPECT_TRUE(visible_equals_offscreen());
}

TEST(transition_glide_in, raises_the_new_screen_ten_cells_a_step_shifted_along_the_rows) {
  prepare_pages();
  recorder r;
  transition_glide_in();
  EXPECT_EQ(r.rows(2, 24, 25), "\n70*80\n70*70 01*10");  // after step 1: columns 71-80 of row 25
  EXPECT_EQ(r.rows(9, 24, 25), "\n70*80\n01*80");        // after step 8: one row, aligned
  // After step 100, 1000 cells from screen cell 1000 (row 13, column 41) on: rows shifted by half.
  EXPECT_EQ(r.rows(101, 12, 14), "\n70*80\n70*40 01*40\n01*40 02*40");
  EXPECT_EQ(r.rows(101, 25, 25), "\n0C*40 0D*40");
  EXPECT_EQ(r.rows(370, 1, 2), "\n70*10 01*70\n01*10 02*70");  // after step 199
  EXPECT_TRUE(visible_equals_offscreen());
}

// The glide slows down in four phases of 1, 2, 3 and 4 delay units a step.
TEST(transition_glide_in, takes_370_delay_units_in_phases_of_one_to_four_units_a_step) {
  prepare_pages();
  recorder r;
  transition_glide_in();
  ASSERT_EQ(headless.delay_units, 370);
  struct {
    int unit;
    int steps_done;
  } const phases[] = {{1, 0},     {2, 1},     {100, 99},  {101, 100}, {102, 100},
                      {103, 101}, {200, 149}, {201, 150}, {203, 150}, {204, 151},
                      {290, 179}, {291, 180}, {294, 180}, {295, 181}, {370, 199}};
  for (const auto& p : phases) EXPECT_EQ(r.cells[static_cast<size_t>(p.unit)], 10 * p.steps_done) << p.unit;
}

// Which transition ran, told by the screen after its first step.
enum class seen { none, wipe, scroll, glide };
struct transition_watch {
  seen first = seen::none;
  int units_at_start = 0;
  transition_watch() {
    headless.on_delay_unit = [this] {
      if (headless.delay_units != units_at_start + 2) return;
      if (screen_attr(1, 1) == 0x01) first = seen::wipe;
      if (screen_attr(25, 1) == 0x01) first = seen::scroll;
      if (screen_attr(25, 71) == 0x01 && screen_attr(25, 1) == old_attr) first = seen::glide;
    };
  }
  seen run(void (*present)()) {
    prepare_pages();
    first = seen::none;
    units_at_start = headless.delay_units;
    present();
    EXPECT_TRUE(visible_equals_offscreen());
    return first;
  }
};

TEST(present_page, takes_turns_with_the_alternating_pages_over_a_run) {
  transition_watch watch;
  transition_mode = 3;
  struct {
    void (*present)();
    seen transition;
    int16_t mode_after;
  } const run[] = {
      {present_page, seen::glide, 0},               // the first main screen
      {present_page_alternating, seen::scroll, 1},  // help page
      {present_page, seen::wipe, 1},                // main screen
      {present_page_alternating, seen::wipe, 0},    // article frame
      {present_page, seen::scroll, 0},              // main screen
      {present_page, seen::scroll, 0},
      {present_page_alternating, seen::scroll, 1},
      {present_page_alternating, seen::wipe, 0},
  };
  int step = 0;
  for (const auto& r : run) {
    EXPECT_EQ(watch.run(r.present), r.transition) << "step " << step;
    EXPECT_EQ(transition_mode, r.mode_after) << "step " << step;
    ++step;
  }
  EXPECT_EQ(headless.delay_units, 370 + 7 * 25);
  EXPECT_EQ(visible_page, 0);
}

// Transitions copy from wherever the off-screen page was left, as after a tall picture.
TEST(present_page, copies_from_a_moved_offscreen_page) {
  offscreen_page = offscreen_page_start + 74 * video_row_bytes;
  prepare_pages();
  present_page();
  EXPECT_TRUE(visible_equals_offscreen());
  EXPECT_EQ(screen_attrs(25, 1, 25, 80), "\n19*80");
}
}  // namespace
