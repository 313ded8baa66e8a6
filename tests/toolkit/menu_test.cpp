/*
 * Runs the pull-down menu on scripted keys and mouse reports and checks what it draws, what it
 * answers and what it puts back. prepare sets the colours, the titles and a screen of known cells;
 * open_menu then runs the menu until it closes or the input is used up, which leaves it on the
 * screen to be read. The caller's item number goes in and comes back changed, while closing_key
 * and command_key tell which key closed the menu. prepare has to come after a reset and before the
 * menu opens, as the menu draws in the style it sets.
 */
#include "toolkit/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/state.h"
#include "console/backend_headless.h"
#include "console/heap.h"
#include "console/input.h"
#include "console/video.h"
#include "screens/pages.h"
#include "screens/transitions.h"
#include "support/reset.h"
#include "support/screen_dump.h"
#include "toolkit/style.h"

namespace {
// The empty string at index 0 makes item numbers and indexes agree. The items end at index 4: Up
// from item 1 lands there and not on the empty label at 5.
const char* const labels[] = {"", "Program Notes", "Editors Comments", "ANSI Art & Design", "ANSI Thanks....",
                              "", nullptr};

// The status line's text of each item.
const char* titles[10] = {};
// Counts the calls of the F1 callback. prepare sets it back, as a reset of the areas does not
// reach it.
int help_runs = 0;
// F1 as the main menu loop has it: the help page, then the main screen under the menu.
void help_then_main_screen() {
  ++help_runs;
  show_help_page();
  show_main_screen();
}

// The colours the main menu loop sets; a screen of '#' in yellow on blue under the menu.
void prepare() {
  // With background 0 these give the attributes 0x04, 0x07 and 0x0F that the tests look for.
  box_style.frame_color = 4;
  box_style.item_color = 7;
  box_style.highlight_color = 15;
  box_style.box_background = 0;
  box_style.highlight_background = 0;
  gesture_context = 2;
  // The menu draws nothing in 0x1E, so a cell that still has it was left alone.
  for (int cell = 0; cell < 2000; ++cell) {
    video_ram[2 * cell] = '#';
    video_ram[2 * cell + 1] = 0x1E;
  }
  // Written anew each time, since one test sets a title to null.
  for (int i = 1; i <= 4; ++i) titles[i] = "Reading the notes";
  help_runs = 0;
}

// Opens the menu at (11, 1) and runs it until it closes or the script is used up; closing_key
// is what it returned (0 while it is still open).
int16_t closing_key = 0;
bool open_menu(int16_t& item) {
  // Cleared first, because an exception out of the menu skips the assignment below.
  closing_key = 0;
  try {
    closing_key = menu_pull_down(11, 1, labels, item, titles, help_then_main_screen);
  } catch (const headless_script_end&) {
    return true;
  }
  return false;
}

TEST(menu_pull_down, draws_box_labels_highlight_and_shadow_of_the_example) {
  prepare();
  int16_t item = 1;
  ASSERT_TRUE(open_menu(item));
  EXPECT_EQ(screen_rows(11, 1, 17, 24),
            "\n┌───────────────────┐###"
            "\n│ Program Notes     │###"
            "\n│ Editors Comments  │###"
            "\n│ ANSI Art & Design │###"
            "\n│ ANSI Thanks....   │###"
            "\n└───────────────────┘###"
            "\n########################");
  // The shadow lies two columns to the right and one row down: columns 22-23 from row 12 on, and
  // columns 3-23 of row 17. It changes attributes and leaves the '#' in place.
  EXPECT_EQ(screen_attrs(11, 1, 18, 24),
            "\n04*21 1E*3"
            "\n04*1 0F*19 04*1 08*2 1E*1"
            "\n04*1 07*19 04*1 08*2 1E*1"
            "\n04*1 07*19 04*1 08*2 1E*1"
            "\n04*1 07*19 04*1 08*2 1E*1"
            "\n04*21 08*2 1E*1"
            "\n1E*2 08*21 1E*1"
            "\n1E*24");
  EXPECT_EQ(screen_rows(25, 30, 25, 54), "\n ∙■ Reading the notes ■∙ ");
  // Prefix, title and suffix make 3 + 17 + 3 = 23 cells, columns 31-53. Column 80 is not written
  // and keeps 0x1E.
  EXPECT_EQ(screen_attrs(25, 1, 25, 80), "\n07*30 0C*23 07*26 1E*1");
  EXPECT_EQ(heap.blocks_in_use, 1);
}

TEST(menu_pull_down, closes_with_the_screen_put_back_but_the_status_line) {
  prepare();
  // Colours and a position unlike those the menu draws with, so the checks at the end show that
  // they were put back.
  con_set_text_color(3);
  con_set_bk_color(5);
  con_set_position(7, 9);
  const std::string rows = screen_rows(1, 1, 24, 80);
  const std::string attrs = screen_attrs(1, 1, 24, 80);
  headless_keys({"Down", "Enter"});
  int16_t item = 1;
  ASSERT_FALSE(open_menu(item));
  EXPECT_EQ(item, 2);
  EXPECT_EQ(command_key, key_enter);
  EXPECT_EQ(screen_rows(1, 1, 24, 80), rows);
  EXPECT_EQ(screen_attrs(1, 1, 24, 80), attrs);
  EXPECT_EQ(screen_rows(25, 30, 25, 54), "\n ∙■ Reading the notes ■∙ ");
  EXPECT_EQ(con.text_color, 3);
  EXPECT_EQ(con.bk_color, 5);
  EXPECT_EQ(con_get_position().row, 7);
  EXPECT_EQ(con_get_position().column, 9);
  EXPECT_EQ(heap.blocks_in_use, 0);
}

TEST(menu_pull_down, shows_an_empty_title_as_prefix_at_column_40_and_suffix) {
  prepare();
  // A null title counts as empty: the prefix takes columns 40-42 and the suffix follows at once in
  // 43-45.
  titles[3] = nullptr;
  int16_t item = 3;
  ASSERT_TRUE(open_menu(item));
  EXPECT_EQ(screen_rows(25, 39, 25, 46), "\n ∙■  ■∙ ");
  EXPECT_EQ(screen_attrs(14, 1, 14, 21), "\n04*1 0F*19 04*1");
}

// command_before stands for the key that closed the menu before this one. item_after is 0 when the
// menu was left by Left, Right or Esc, without a choice.
struct command_case {
  const char* what;
  int16_t item, command_before;
  std::vector<const char*> keys;
  int16_t item_after, closing_key;
};

class menu_commands : public testing::TestWithParam<command_case> {};

TEST_P(menu_commands, close_with_their_outcome) {
  const command_case& c = GetParam();
  prepare();
  // Left, Right or Esc in here makes the menu open at item 1 whatever item is passed in; Enter or
  // 0 keeps that item.
  command_key = c.command_before;
  for (const char* k : c.keys) headless_keys({k});
  int16_t item = c.item;
  ASSERT_FALSE(open_menu(item)) << c.what;
  EXPECT_EQ(item, c.item_after) << c.what;
  EXPECT_EQ(closing_key, c.closing_key) << c.what;
  EXPECT_EQ(command_key, c.closing_key) << c.what;
  EXPECT_EQ(heap.blocks_in_use, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    table, menu_commands,
    testing::Values(
        command_case{"Enter chooses", 1, 0, {"Enter"}, 1, key_enter},
        command_case{"Down twice", 1, 0, {"Down", "Down", "Enter"}, 3, key_enter},
        command_case{"Up on item 1 goes to the last", 1, 0, {"Up", "Enter"}, 4, key_enter},
        command_case{"Down on the last goes to item 1", 4, 0, {"Down", "Enter"}, 1, key_enter},
        command_case{"End", 2, 0, {"End", "Enter"}, 4, key_enter},
        command_case{"Home", 3, 0, {"Home", "Enter"}, 1, key_enter},
        command_case{"other keys change nothing", 3, 0, {"x", "PgUp", "F10", "Enter"}, 3, key_enter},
        command_case{"Right", 3, 0, {"Right"}, 0, key_right},
        command_case{"Left", 3, 0, {"Left"}, 0, key_left}, command_case{"Esc", 2, 0, {"Esc"}, 0, key_esc},
        command_case{"reached by Right: item 1", 3, key_right, {"Enter"}, 1, key_enter},
        command_case{"reached by Left: item 1", 3, key_left, {"Enter"}, 1, key_enter},
        command_case{"reached by Esc: item 1", 2, key_esc, {"Enter"}, 1, key_enter},
        command_case{"reopened after a choice: same item", 2, key_enter, {"Enter"}, 2, key_enter}));

TEST(menu_pull_down, takes_buttons_and_gestures_as_commands) {
  prepare();
  mouse_present = 1;
  input_set_mouse(2);
  for (int i = 0; i < 11; ++i) headless_motion(0, 5);  // eleven reports down make one Down
  headless_wait(8);                                    // the last report is read first
  headless_click(1);                                   // the left button chooses
  int16_t item = 1;
  ASSERT_FALSE(open_menu(item));
  EXPECT_EQ(item, 2);
  EXPECT_EQ(command_key, key_enter);
  mouse_wait_release();

  for (int i = 0; i < 11; ++i) headless_motion(-5, 0);
  // The first menu left 2 in item.
  item = 1;
  ASSERT_FALSE(open_menu(item));
  EXPECT_EQ(closing_key, key_left);
}

// F1 shows the help page, then the main screen comes back with the menu drawn again in place.
struct menu_over_main_screen {
  bool open = false;
  int16_t item = 3;
  std::string rows, attrs;  // screen rows 1-24
  explicit menu_over_main_screen(std::initializer_list<const char*> keys) {
    // Resetting here lets one test build several of these, each counting delay units and heap
    // blocks from zero. The rows and attributes are copies, so they outlive the next reset.
    reset_all_areas();
    prepare();
    show_main_screen();
    headless_keys(keys);
    open = open_menu(item);
    rows = screen_rows(1, 1, 24, 80);
    attrs = screen_attrs(1, 1, 24, 80);
  }
};

TEST(menu_pull_down, redraws_itself_over_the_main_screen_after_the_help_page) {
  const menu_over_main_screen before({});
  ASSERT_TRUE(before.open);
  const menu_over_main_screen after({"F1", "x"});
  ASSERT_TRUE(after.open);
  EXPECT_EQ(after.rows, before.rows);
  EXPECT_EQ(after.attrs, before.attrs);
  EXPECT_EQ(help_runs, 1);
  EXPECT_EQ(headless.delay_units, 3 * 25) << "main screen, help page, main screen";
  EXPECT_EQ(transition_mode, 1) << "the help page flipped the mode";
  EXPECT_EQ(heap.blocks_in_use, 1);

  // Closing after the help page has to leave the bare main screen, which is compared below with
  // one drawn from a fresh start.
  const menu_over_main_screen closed({"F1", "x", "Enter"});
  EXPECT_FALSE(closed.open);
  EXPECT_EQ(closed.item, 3);
  reset_all_areas();
  show_main_screen();
  EXPECT_EQ(closed.rows, screen_rows(1, 1, 24, 80));
  EXPECT_EQ(closed.attrs, screen_attrs(1, 1, 24, 80));
}
}  // namespace
