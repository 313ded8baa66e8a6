/*
 * Runs the main screen, help, credits and picture pages on a headless console fed by a script of
 * keys, mouse events and waits. Most tests first decode the image with decoded, queue the input,
 * run the page through still_waiting and then compare video memory with the decoded rows. The
 * input has to be queued before the page runs, since the page blocks until it ends or the script
 * does. Results are read from shared globals such as video_ram, con, headless and command_key, so
 * the order of calls inside a test matters.
 */
#include "screens/pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/state.h"
#include "console/backend_headless.h"
#include "console/input.h"
#include "console/video.h"
#include "screens/catalogue.h"
#include "screens/crunch.h"
#include "screens/transitions.h"
#include "support/screen_dump.h"

namespace {
// Fills 44 cells, columns 21 to 64. The string is UTF-8 and longer than that in bytes, so its
// size() must not be used as a width.
const std::string prompt = "∙■ Press any key/mouse button to continue ■∙";

// What an image looks like decoded at the off-screen page of a freshly set mode: rows of
// 160 bytes from its row 1.
std::vector<uint8_t> decoded(const screen_image& image, int rows) {
  // The mode set and the decoding both write to video memory, so its contents are kept here and
  // put back at the end. Other console state touched by the mode set is not restored, which is why
  // tests call this before the page they check.
  std::vector<uint8_t> saved(video_ram, video_ram + video_ram_size);
  con_set_video_mode(-1);
  screen_uncrunch(image.bytes, offscreen_page_start, image.length);
  std::vector<uint8_t> out(video_ram + offscreen_page_start,
                           video_ram + offscreen_page_start + rows * video_row_bytes);
  std::copy(saved.begin(), saved.end(), video_ram);
  return out;
}

// Rows first..last of the visible page against rows from picture_row on of a decoded image.
std::string visible(int first, int last) {
  // Raw bytes, characters and attributes together, with both rows counted from 1 and included.
  return std::string(reinterpret_cast<const char*>(video_ram) + (first - 1) * video_row_bytes,
                     static_cast<size_t>((last - first + 1) * video_row_bytes));
}
// The rows asked for must lie within those passed to decoded, because nothing checks the range:
// picture_row - 1 + count may not exceed that number.
std::string picture(const std::vector<uint8_t>& image, int picture_row, int count) {
  return std::string(reinterpret_cast<const char*>(image.data()) + (picture_row - 1) * video_row_bytes,
                     static_cast<size_t>(count * video_row_bytes));
}

// Runs a page until the script is used up; returns whether it was still waiting then.
template <typename F>
bool still_waiting(F page) {
  // A page that wants input after the last event gets headless_script_end, which unwinds it and
  // leaves the screen as it stood. Any other exception passes through and fails the test.
  try {
    page();
  } catch (const headless_script_end&) {
    return true;
  }
  return false;
}

// Mode 3 selects the long entrance, with 370 units of delay, and leaves mode 0. The second call
// adds 25 to the running total and keeps mode 0, unlike the help page, which flips it.
TEST(show_main_screen, glides_in_the_first_time_then_scrolls) {
  const auto main_image = decoded(image_main, 25);
  transition_mode = 3;
  show_main_screen();
  EXPECT_EQ(headless.delay_units, 370);
  EXPECT_EQ(transition_mode, 0);
  EXPECT_EQ(visible(1, 25), picture(main_image, 1, 25));
  const std::string blank_row = "\n" + std::string(80, ' ');
  EXPECT_EQ(screen_rows(11, 1, 14, 80), blank_row + blank_row + blank_row + blank_row) << "the menus' room";
  EXPECT_EQ(screen_rows(24, 1, 25, 80), blank_row + blank_row);
  show_main_screen();
  EXPECT_EQ(headless.delay_units, 370 + 25);
  EXPECT_EQ(transition_mode, 0);
}

// The menus open under the labels of the menu bar.
TEST(show_main_screen, shows_the_menu_bar_labels_over_the_menus_columns) {
  // Each label's box has its upper left corner one row above and two columns to the left: Credits
  // starts at column 3 of row 9, its corner at column 1 of row 8.
  show_main_screen();
  const std::pair<int, std::string> labels[] = {{3, "Credits"},      {15, "Articles"}, {28, "More Articles"},
                                                {46, "S/W Reviews"}, {62, "Art Work"}, {75, "Quit"}};
  for (const auto& [column, label] : labels) {
    EXPECT_EQ(screen_rows(9, column, 9, column + static_cast<int>(label.size()) - 1), "\n" + label);
    EXPECT_EQ(screen_char(8, column - 2), 218) << label << ": the box's corner";
  }
}

TEST(show_help_page, alternates_its_transition_and_waits_for_any_input) {
  const auto help_image = decoded(image_help, 25);
  // A command left from before must not count as input: the page still waits although this is set.
  command_key = key_f1;
  EXPECT_TRUE(still_waiting(show_help_page));
  EXPECT_EQ(headless.delay_units, 25);
  EXPECT_EQ(transition_mode, 1);
  EXPECT_EQ(visible(1, 25), picture(help_image, 1, 25));

  // find is run again from just after the first hit, since each heading has to appear twice.
  const std::string page = screen_rows(1, 1, 25, 80);
  for (const char* heading : {"Keyboard Commands", "Mouse Controls"}) {
    const size_t first = page.find(heading);
    ASSERT_NE(first, std::string::npos) << heading;
    EXPECT_NE(page.find(heading, first + 1), std::string::npos) << heading << " in both boxes";
  }

  // The first run ended by using up its input, so the console is started again before a new key is
  // queued.
  headless_start();
  headless_keys({"x"});
  EXPECT_FALSE(still_waiting(show_help_page));
  EXPECT_EQ(transition_mode, 0);
  EXPECT_EQ(command_key, 0);
}

// A delay of 0 shows that no transition ran.
TEST(show_credits_page, is_decoded_in_place_and_ends_on_a_key) {
  const auto credits_image = decoded(image_credits, 25);
  headless_keys({"Space"});
  EXPECT_FALSE(still_waiting(show_credits_page));
  EXPECT_EQ(headless.delay_units, 0);
  EXPECT_EQ(visible(1, 25), picture(credits_image, 1, 25));
  EXPECT_EQ(command_key, 0);
}

TEST(show_credits_page, is_not_ended_by_the_button_that_chose_it) {
  mouse_present = 1;
  input_set_mouse(2);
  input_set_buttons(1);  // the left button still down from the menu
  headless_wait(20);
  headless_buttons(0);
  headless_keys({"Enter"});
  EXPECT_FALSE(still_waiting(show_credits_page));
  EXPECT_EQ(headless.next, headless.script.size()) << "the page waited for the key after the release";
}

// Pairs the number passed to show_picture with the image expected on the screen.
struct flat_picture {
  int16_t item;
  const screen_image* image;
};

class show_flat_picture : public testing::TestWithParam<flat_picture> {};

// Row 25 is left out of the image comparison because the prompt is written over it.
TEST_P(show_flat_picture, shows_the_prompt_on_row_25_in_bright_white) {
  const auto image = decoded(*GetParam().image, 25);
  EXPECT_TRUE(still_waiting([this] { show_picture(GetParam().item); }));
  EXPECT_EQ(con.rows, 25);
  EXPECT_EQ(visible(1, 24), picture(image, 1, 24));
  EXPECT_EQ(screen_rows(25, 21, 25, 64), "\n" + prompt);
  EXPECT_EQ(screen_attrs(25, 21, 25, 64), "\n0F*44");
  EXPECT_EQ(headless.delay_units, 0);
}

// The blank row 25 shows that the screen was cleared on the way out, not just that the function
// returned.
TEST_P(show_flat_picture, ends_on_a_mouse_button_in_25_rows) {
  mouse_present = 1;
  input_set_mouse(2);
  headless_wait(8);  // the click comes once the picture shows
  headless_click(2);
  EXPECT_FALSE(still_waiting([this] { show_picture(GetParam().item); }));
  EXPECT_EQ(command_key, 0);
  EXPECT_EQ(con.rows, 25);
  EXPECT_EQ(screen_rows(25, 21, 25, 64), "\n" + std::string(44, ' ')) << "blank after the mode set";
}

INSTANTIATE_TEST_SUITE_P(items, show_flat_picture,
                         testing::Values(flat_picture{2, &image_picture2}, flat_picture{5, &image_picture5},
                                         flat_picture{6, &image_picture6}));

// The picture takes 49 rows and the prompt has row 50 to itself, in attribute 07 across the full
// width where the flat pictures use 0F.
TEST(show_picture, shows_picture_1_in_50_rows_and_returns_to_25) {
  const auto image = decoded(image_picture1, 49);
  EXPECT_TRUE(still_waiting([] { show_picture(1); }));
  EXPECT_EQ(con.rows, 50);
  EXPECT_EQ(con.cursor_visible, false);
  EXPECT_EQ(visible(1, 49), picture(image, 1, 49));
  EXPECT_EQ(screen_rows(50, 21, 50, 64), "\n" + prompt);
  EXPECT_EQ(screen_attrs(50, 1, 50, 80), "\n07*80");

  headless_start();
  headless_keys({"Esc"});
  EXPECT_FALSE(still_waiting([] { show_picture(1); }));
  EXPECT_EQ(con.rows, 25);
  EXPECT_EQ(command_key, 0);
}

TEST(show_picture, puts_the_prompt_of_picture_1_on_row_25_when_50_rows_cannot_show) {
  // Caps the console at 25 rows, so the 50-row mode cannot be had and the prompt must move up to
  // stay visible.
  headless.max_rows = 25;
  EXPECT_TRUE(still_waiting([] { show_picture(1); }));
  EXPECT_EQ(con.rows, 25);
  EXPECT_EQ(screen_rows(25, 21, 25, 64), "\n" + prompt);
}

// Keys are sent as downs, then ups, then downs_again. step is the number of rows scrolled at the
// end, held between 0 and last_step.
struct tall_case {
  int16_t item;
  int16_t last_step;
  int downs, ups, downs_again;
  int16_t step;
};

class tall_picture : public testing::TestWithParam<tall_case> {};

// Scrolled by keys, the screen shows picture rows step + 1 to step + 25, with the prompt
// on row 25 whenever the last step was just reached.
TEST_P(tall_picture, scrolls_row_by_row_to_its_last_step_and_back) {
  const tall_case& c = GetParam();
  // Items other than 4 and 7 fall through to picture 3, so a case for a further item needs its own
  // branch here.
  const screen_image& image = c.item == 4 ? image_picture4 : c.item == 7 ? image_picture7 : image_picture3;
  // 100 rows are enough: the furthest view, at step 74, ends on picture row 99.
  const auto rows = decoded(image, 100);
  for (int i = 0; i < c.downs; ++i) headless_keys({"Down"});
  for (int i = 0; i < c.ups; ++i) headless_keys({"Up"});
  for (int i = 0; i < c.downs_again; ++i) headless_keys({"Down"});
  EXPECT_TRUE(still_waiting([&] { show_picture(c.item); }));
  EXPECT_EQ(picture_last_step, c.last_step);
  EXPECT_EQ(picture_step, c.step);
  // The page start moves by one row of bytes per step: step 37 puts it 37 * 160 = 5920 bytes
  // further on.
  EXPECT_EQ(offscreen_page, offscreen_page_start + c.step * video_row_bytes);
  EXPECT_EQ(command_key, 0);
  EXPECT_EQ(visible(1, 24), picture(rows, c.step + 1, 24));
  // Row 25 is checked apart from the rest. At the last step it carries the prompt; one step back,
  // at 73, it must show picture row 98 again with no trace of the prompt.
  if (c.step == c.last_step) {
    EXPECT_EQ(screen_rows(25, 21, 25, 64), "\n" + prompt);
    EXPECT_EQ(screen_attrs(25, 21, 25, 64), "\n07*44");
  } else {
    EXPECT_EQ(visible(25, 25), picture(rows, c.step + 25, 1));
  }
}

INSTANTIATE_TEST_SUITE_P(scripts, tall_picture,
                         testing::Values(tall_case{4, 74, 0, 0, 0, 0},    // the top
                                         tall_case{4, 74, 0, 1, 0, 0},    // Up at the top
                                         tall_case{4, 74, 37, 0, 0, 37},  // the middle
                                         tall_case{4, 74, 74, 0, 0, 74},  // the end, prompt
                                         tall_case{4, 74, 80, 0, 0, 74},  // Down at the end
                                         tall_case{4, 74, 74, 1, 0, 73},  // one up: no prompt
                                         tall_case{4, 74, 74, 1, 1, 74},  // down again: prompt
                                         tall_case{4, 74, 74, 74, 0, 0},  // and back to the top
                                         tall_case{7, 46, 46, 0, 0, 46},  //
                                         tall_case{3, 71, 71, 0, 0, 71}));

// The step, the page start and the gesture context keep their values after the return, so code
// that runs next finds the page start 3 rows, or 480 bytes, on.
TEST(tall_picture_viewer, ends_on_any_other_key_and_leaves_the_offscreen_page_where_it_was) {
  headless_keys({"Down", "Down", "Down", "Enter"});
  EXPECT_FALSE(still_waiting([] { show_picture(4); }));
  EXPECT_EQ(picture_step, 3);
  EXPECT_EQ(offscreen_page, offscreen_page_start + 3 * video_row_bytes);
  EXPECT_EQ(command_key, 0);
  EXPECT_EQ(gesture_context, 3);
  EXPECT_EQ(con.rows, 25);
}

// Each report moves one row whatever its distance: 6, 3, -2 and 9 take the step through 1, 2, 1
// and 2. The article viewer needs four reports for a line.
TEST(tall_picture_viewer, scrolls_a_row_per_mouse_motion_report_and_ends_on_a_button) {
  mouse_present = 1;
  input_set_mouse(2);
  headless_motion(0, 6);
  headless_motion(0, 3);
  headless_motion(0, -2);
  headless_motion(0, 9);
  headless_wait(8);
  headless_click(1);
  EXPECT_FALSE(still_waiting([] { show_picture(7); }));
  EXPECT_EQ(picture_step, 2);
  EXPECT_EQ(command_key, 0);
}
}  // namespace
