/*
 * Drives the main menu loop with scripted keys and judges it by what it leaves in video memory and
 * in the shared state: menu and item numbers, delay units, heap blocks. run_loop queues the keys
 * and runs the loop until it returns or the script runs dry, so a run ends either by quitting or
 * with a menu still open on the screen. The bare main screen to compare with comes from
 * main_screen_alone, which resets every area and so has to be called before the run under test.
 * The last test strings whole rounds together and compares the state after one round with that
 * after three.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/state.h"
#include "console/backend_headless.h"
#include "console/heap.h"
#include "console/stream.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "screens/pages.h"
#include "screens/transitions.h"
#include "support/reset.h"
#include "support/screen_dump.h"
#include "toolkit/style.h"

namespace {
// Runs the loop from the start, as the program does, over the keys; true when it was still
// running (a menu open) once the keys were used up.
bool run_loop(const std::vector<const char*>& keys) {
  // Mode 3 makes the first main screen glide in, which takes 370 delay units and sets the mode to
  // 0; the delay counts in the tests build on that.
  transition_mode = 3;
  for (const char* k : keys) headless_keys({k});
  try {
    main_menu_loop();
  } catch (const headless_script_end&) {
    // The exception cuts the loop off while it waits for a key, so the open menu's saved block
    // stays allocated until the next reset.
    return true;
  }
  return false;
}

// The displayed page, 25 rows.
std::vector<uint8_t> page() {
  // 80 columns by 25 rows at two bytes a cell, character then attribute, make 4000 bytes.
  return {video_ram, video_ram + 4000};
}

// The main screen as it stands with no menu open.
std::vector<uint8_t> main_screen_alone() {
  reset_all_areas();
  show_main_screen();
  // The copy has to be taken before the second reset, which puts the console back to its start
  // state.
  auto out = page();
  reset_all_areas();
  return out;
}

// Cells of rows 1-24 outside the rectangle that differ between two pages.
int differences_outside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int top, int left,
                        int bottom, int right) {
  // Row 25 stays out of the count because an open menu writes its title there.
  int n = 0;
  for (int r = 1; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) {
      if (r >= top && r <= bottom && c >= left && c <= right) continue;
      // Rows and columns count from 1: row 2, column 3 gives (80 + 2) * 2 = 164 for the character,
      // with its attribute at 165.
      const size_t at = static_cast<size_t>(((r - 1) * 80 + c - 1) * 2);
      n += a[at] != b[at] || a[at + 1] != b[at + 1];
    }
  return n;
}

// A count of 0 gives an empty list, so no key is pressed.
std::vector<const char*> repeat(const char* key, int n) {
  return std::vector<const char*>(static_cast<size_t>(n), key);
}
std::vector<const char*> operator+(std::vector<const char*> a, const std::vector<const char*>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An empty script stops the loop at its first wait for a key. The box takes columns 1-21, and its
// shadow darkens columns 22 and 23.
TEST(main_menu_loop, starts_with_the_main_screen_gliding_in_and_menu_1_open) {
  ASSERT_TRUE(run_loop({}));
  EXPECT_EQ(headless.delay_units, 370);
  EXPECT_EQ(transition_mode, 0);
  EXPECT_EQ(menu_bar_index, 1);
  EXPECT_EQ(menu_item, 1);
  EXPECT_EQ(screen_rows(11, 1, 12, 21), "\n┌───────────────────┐\n│ Program Notes     │");
  EXPECT_EQ(screen_attrs(12, 1, 12, 23), "\n04*1 0F*19 04*1 08*2");
  EXPECT_EQ(gesture_context, 2);
}

// The Down before the Rights puts menu 1 on item 2, so that item 1 in the next menu shows the item
// number was set back. Six Rights give 6 % 6 + 1 = 1, menu 1 again.
TEST(main_menu_loop, moves_right_through_every_menu_and_round_to_menu_1) {
  struct {
    int16_t left, shadow_column;  // 0: no shadow
  } const menus[] = {{1, 22}, {13, 49}, {26, 60}, {44, 74}, {58, 0}, {64, 0}, {1, 22}};
  for (int rights = 0; rights <= 6; ++rights) {
    reset_all_areas();
    ASSERT_TRUE(run_loop(repeat("Down", 1) + repeat("Right", rights)));
    const auto& m = menus[rights];
    EXPECT_EQ(menu_bar_index, rights % 6 + 1) << rights;
    EXPECT_EQ(menu_item, rights == 0 ? 2 : 1) << "a menu reached sideways opens at item 1";
    EXPECT_EQ(screen_char(11, m.left), 218) << "box corner of menu " << menu_bar_index;
    // Row 12 holds item 1: plain 0x07 when Down has moved the highlight on, otherwise highlighted
    // in 0x0F.
    EXPECT_EQ(screen_attr(12, m.left + 1), rights == 0 ? 0x07 : 0x0F);
    if (m.shadow_column) {
      EXPECT_EQ(screen_attrs(12, m.shadow_column, 12, m.shadow_column + 1), "\n08*2");
    }
  }
}

TEST(main_menu_loop, moves_left_from_menu_1_to_the_quit_menu_at_are_you_sure) {
  ASSERT_TRUE(run_loop({"Left"}));
  EXPECT_EQ(menu_bar_index, 6);
  EXPECT_EQ(screen_rows(11, 64, 14, 80),
            "\n┌───────────────┐"
            "\n│ Are You Sure? │"
            "\n│ No, Not Yet!  │"
            "\n└───────────────┘");
  EXPECT_EQ(screen_attrs(11, 64, 14, 80), "\n04*17\n04*1 0F*15 04*1\n04*1 07*15 04*1\n04*17");
  EXPECT_EQ(screen_rows(25, 30, 25, 54), "\n∙■ Quit: Are you Sure? ■∙");
}

// Menus 5 and 6 end at column 80 and cast no shadow: outside their boxes the main screen stands.
TEST(main_menu_loop, draws_menus_5_and_6_to_column_80_without_shadow) {
  const auto main = main_screen_alone();
  struct {
    std::vector<const char*> keys;
    int top, left, bottom;
  } const menus[] = {{{"Left", "Left"}, 11, 58, 19}, {{"Left"}, 11, 64, 14}};
  for (const auto& m : menus) {
    reset_all_areas();
    ASSERT_TRUE(run_loop(m.keys));
    // Columns 79 and 80 are read together, so the right border has to stand in column 80 from the
    // top corner to the bottom one.
    std::string right_edge = "\n─┐";
    for (int r = m.top + 1; r < m.bottom; ++r) right_edge += "\n │";
    EXPECT_EQ(screen_rows(m.top, 79, m.bottom, 80), right_edge + "\n─┘");
    EXPECT_EQ(differences_outside(page(), main, m.top, m.left, m.bottom, 80), 0) << "menu at " << m.left;
    EXPECT_EQ(box_style.shadow, 0) << "while the menu is open";
  }
}

// The first Esc leaves item 2 of menu 1 for the quit menu at item 1; the second finds the quit
// menu already open and changes nothing. Enter on that item then ends the loop, with the saved
// block freed.
TEST(main_menu_loop, keeps_the_quit_menu_open_on_esc_twice_and_quits_on_enter) {
  ASSERT_TRUE(run_loop({"Down", "Esc", "Esc"}));
  EXPECT_EQ(menu_bar_index, 6);
  EXPECT_EQ(menu_item, 1);
  EXPECT_EQ(screen_attrs(12, 65, 12, 79), "\n0F*15");
  reset_all_areas();
  EXPECT_FALSE(run_loop({"Down", "Esc", "Esc", "Enter"}));
  EXPECT_EQ(quit_flag, 1);
  EXPECT_EQ(heap.blocks_in_use, 0);
}

// Enter on item 2 declines, and the menu opens again with item 2 still highlighted, whereas
// leaving it by Left opens menu 5 at item 1.
TEST(main_menu_loop, reopens_the_quit_menu_at_no_not_yet_and_leaves_it_sideways) {
  ASSERT_TRUE(run_loop({"Esc", "Down", "Enter"}));
  EXPECT_EQ(quit_flag, 0);
  EXPECT_EQ(menu_bar_index, 6);
  EXPECT_EQ(menu_item, 2);
  EXPECT_EQ(screen_attrs(12, 65, 13, 79), "\n07*15\n0F*15");
  reset_all_areas();
  ASSERT_TRUE(run_loop({"Esc", "Down", "Enter", "Left"}));
  EXPECT_EQ(menu_bar_index, 5);
  EXPECT_EQ(menu_item, 1);
  reset_all_areas();
  EXPECT_FALSE(run_loop({"Esc", "Down", "Enter", "Up", "Enter"}));
  EXPECT_EQ(quit_flag, 1);
}

// Two Lefts pass through the quit menu to menu 5, and four Downs reach item 5, on row 11 + 5 = 16.
// Enter shows the picture and x leaves it.
TEST(main_menu_loop, draws_the_main_screen_again_after_a_picture_and_reopens_menu_5_at_its_item) {
  ASSERT_TRUE(run_loop({"Left", "Left", "Down", "Down", "Down", "Down", "Enter", "x"}));
  EXPECT_EQ(menu_bar_index, 5);
  EXPECT_EQ(menu_item, 5);
  EXPECT_EQ(headless.delay_units, 370 + 25) << "the glide, then the main screen again";
  EXPECT_EQ(con.rows, 25);
  EXPECT_EQ(screen_attrs(16, 59, 16, 79), "\n0F*21");
  EXPECT_EQ(screen_char(11, 58), 218);
}

TEST(main_menu_loop, draws_the_main_screen_again_after_the_credits_page) {
  const auto main = main_screen_alone();
  ASSERT_TRUE(run_loop({"Down", "Down", "Down", "Enter", "Space"}));
  EXPECT_EQ(menu_item, 4);
  EXPECT_EQ(headless.delay_units, 370 + 25) << "the glide, then the main screen again";
  // The rectangle takes in the shadow: the box ends at row 16 and column 21, the shadow at row 17
  // and column 23.
  EXPECT_EQ(differences_outside(page(), main, 11, 1, 17, 23), 0) << "menu 1 over the main screen";
}

using keys = std::vector<const char*>;

// One round: every menu, the credits page, two articles, the help page twice (four pages
// that alternate their transitions, so each round takes the same turns), every picture, the
// quit menu declined; it ends where it began, menu 1 at item 1.
keys round_of_everything() {
  keys k = keys{"Down", "Down", "Down", "Enter", "Space"} + keys{"F1", "x"};  // menu 1
  k = k + keys{"Right", "Down", "Down", "Enter", "PgDn", "End", "Esc"};       // menu 2, item 3
  k = k + keys{"Right", "Right", "End", "Enter", "Esc", "F1", "Esc"};         // menus 3 and 4
  k = k + keys{"Right"};                                                      // menu 5
  // The menu opens again at the item last chosen, so Home comes first and the Downs count from
  // item 1: item 3 takes two. The 30 Downs and 3 Ups go to the picture, before Space leaves it.
  for (int item = 1; item <= 7; ++item) {
    k = k + keys{"Home"} + repeat("Down", item - 1) + keys{"Enter"};
    if (item == 3 || item == 4 || item == 7) k = k + repeat("Down", 30) + repeat("Up", 3);
    k = k + keys{"Space"};
  }
  return k + keys{"Right", "Down", "Enter", "Right"};  // "No, Not Yet!", then menu 1
}

// What must not drift from round to round. after_rounds fills the fields by position, so their
// order has to match its return statement.
struct run_state {
  std::vector<uint8_t> screen;
  int16_t menu, item, mode;
  int32_t offscreen;
  int32_t blocks;
  bool operator==(const run_state&) const = default;
};

run_state after_rounds(int rounds) {
  reset_all_areas();
  // run_loop enters at the menu loop, so the data file for the articles is opened here; the next
  // reset closes it. ASSERT_NE cannot be used in a function that returns a value, hence EXPECT_NE.
  data.data_file = stream_open(NOCTURNIA_DATA_FILE, "rt");
  EXPECT_NE(data.data_file, nullptr);
  keys all;
  for (int i = 0; i < rounds; ++i) all = all + round_of_everything();
  EXPECT_TRUE(run_loop(all));
  return {page(), menu_bar_index, menu_item, transition_mode, offscreen_page, heap.blocks_in_use};
}

TEST(main_menu_loop, ends_a_long_run_in_the_state_of_its_first_round) {
  const run_state first = after_rounds(1);
  EXPECT_EQ(first.menu, 1);
  EXPECT_EQ(first.item, 1);
  EXPECT_EQ(first.blocks, 1) << "only the open menu's saved rectangle";
  EXPECT_EQ(first.offscreen, offscreen_page_start + 27 * video_row_bytes) << "left by the last tall picture";
  // after_rounds resets first, so these three rounds run from the start state and not on top of
  // the first one.
  const run_state third = after_rounds(3);
  EXPECT_TRUE(third == first);
  EXPECT_EQ(headless.next, headless.script.size());
}
}  // namespace
