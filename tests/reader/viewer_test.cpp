// The article viewer: the moves and their limits, the gauge and percentage, mouse and Esc.
#include "reader/viewer.h"

#include <cstring>

#include "commands/commands.h"
#include "commands/state.h"
#include "console/heap.h"
#include "console/input.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "reader_files.h"
#include "screens/catalogue.h"
#include "screens/crunch.h"
#include "screens/transitions.h"
#include "support/reset.h"
#include "support/screen_dump.h"

namespace {
// The 15 rows of 71 cells inside the text window. screen_rows puts a newline before each row, so
// expected strings must begin with one too.
std::string text_area() {
  return screen_rows(9, 4, 23, 74);
}

// Builds what text_area should return with lines[top] on the first row. Rows past the end of the
// article become blanks, so a short or empty article works. No line may exceed 71 characters, or
// the unsigned padding count wraps round and the string constructor throws.
std::string expected_area(const std::vector<std::string>& lines, size_t top) {
  std::string out;
  for (size_t r = 0; r < 15; ++r) {
    const std::string line = top + r < lines.size() ? lines[top + r] : "";
    out += "\n" + line + std::string(71 - line.size(), ' ');
  }
  return out;
}

// The first 4000 bytes are 25 rows of 80 cells, character and attribute. Comparing them catches a
// stray change of colour as well as of text, including in the gauge and the percentage.
std::vector<uint8_t> visible_page() {
  return {video_ram, video_ram + 4000};
}

// The percentage, then a cell a gauge row: 'R' in colour 4, '.' in colour 0 on black.
std::string gauge_on_screen() {
  // substr drops the newline that screen_rows puts first, leaving the four cells of the
  // percentage.
  std::string out = screen_rows(6, 68, 6, 71).substr(1) + " ";
  for (int row = 9; row <= 23; ++row)
    out += screen_attr(row, 78) == 0x04 ? 'R' : screen_attr(row, 78) == 0 ? '.' : '?';
  return out;
}

// Expected form of gauge_on_screen. The percentage must be padded to four characters and the level
// must lie in 0 to 14. Level 0 already lights one row, and level 14 gives 15 lit rows and no dots.
std::string gauge(const char* percent, int level) {
  return std::string(percent) + " " + std::string(static_cast<size_t>(level + 1), 'R') +
         std::string(static_cast<size_t>(14 - level), '.');
}

// The fill gets denser as the level rises: code page 437's light shade for levels 0 to 3, medium
// for 4 to 7, dark for 8 to 11 and the solid block from 12 up.
uint8_t shade_of(int level) {
  return level < 4 ? 176 : level < 8 ? 177 : level < 12 ? 178 : 219;
}

// Checks the unlit rows too. They are black on black, so a wrong character there would not show by
// eye or in gauge_on_screen.
void expect_gauge_character(int level) {
  for (int row = 9; row <= 23; ++row) EXPECT_EQ(screen_char(row, 78), shade_of(level)) << "row " << row;
}

using viewer = reader_files;

TEST_F(viewer, opens_with_title_author_first_page_and_empty_gauge) {
  const auto lines = numbered_lines(427);
  transition_mode = 1;
  open_viewer(lines);
  // The frame came by the alternating transition: the wipe down, the mode flipped for the next.
  EXPECT_EQ(transition_mode, 0);
  EXPECT_EQ(headless.delay_units, 25);
  // The frame is decoded again well past the visible page, as a reference. Only rows that hold no
  // title, author, percentage or article text are compared.
  screen_uncrunch(image_viewer_frame.bytes, 16384, image_viewer_frame.length);
  for (int row : {1, 5, 8, 24, 25})
    EXPECT_EQ(std::memcmp(video_ram + (row - 1) * 160, video_ram + 16384 + (row - 1) * 160, 160), 0) << row;
  // The 34 characters are a newline, the 21 of the title that fill the row's range, another
  // newline and the 11 of the author. The cut drops the blanks after the author.
  EXPECT_EQ(screen_rows(6, 16, 7, 36).substr(0, 34), "\nThe Title of the Test\nTest Author");
  EXPECT_EQ(screen_attrs(6, 16, 6, 36), "\n07*21");
  EXPECT_EQ(text_area(), expected_area(lines, 0));
  EXPECT_EQ(screen_attrs(9, 4, 9, 74), "\n0F*71");
  EXPECT_EQ(gauge_on_screen(), gauge("  0%", 0));
  EXPECT_EQ(screen_attr(6, 68), 0x0F);
  expect_gauge_character(0);
  EXPECT_EQ(gesture_context, 1);
  EXPECT_EQ((std::array{con.window_top, con.window_left, con.window_bottom, con.window_right}),
            (std::array<int16_t, 4>{9, 4, 23, 74}));
}

// With 427 lines and 15 rows the last top is 427 - 15 = 412. The command is set to 99 before each
// move so that clearing it can be seen even when the move itself does nothing.
TEST_F(viewer, moves_change_nothing_at_their_limits) {
  open_viewer(numbered_lines(427));
  const auto at_top = visible_page();
  for (void (*move)() : {article_line_up, article_page_up, article_home}) {
    command_key = 99;
    move();
    EXPECT_EQ(command_key, 0);
    EXPECT_EQ(article_top, 0);
    EXPECT_EQ(visible_page(), at_top);
  }
  article_end();
  EXPECT_EQ(article_top, 412);
  const auto at_end = visible_page();
  for (void (*move)() : {article_line_down, article_page_down, article_end}) {
    command_key = 99;
    move();
    EXPECT_EQ(command_key, 0);
    EXPECT_EQ(article_top, 412);
    EXPECT_EQ(visible_page(), at_end);
  }
}

// A step of 14 in a window of 15 rows keeps one line in view across the page. From 400 a full step
// would give 414, so it stops at 412; from 10 a step back would give -4, so it stops at 0.
TEST_F(viewer, page_moves_step_14_lines_and_stop_at_the_ends) {
  const auto lines = numbered_lines(427);
  open_viewer(lines);
  article_page_down();
  EXPECT_EQ(article_top, 14);
  EXPECT_EQ(text_area(), expected_area(lines, 14));
  article_end();
  for (int i = 0; i < 12; ++i) article_line_up();
  EXPECT_EQ(article_top, 400);
  article_page_down();
  EXPECT_EQ(article_top, 412);
  EXPECT_EQ(text_area(), expected_area(lines, 412));
  EXPECT_EQ(gauge_on_screen(), gauge("100%", 14));
  expect_gauge_character(14);
  article_home();
  for (int i = 0; i < 10; ++i) article_line_down();
  article_page_up();
  EXPECT_EQ(article_top, 0);
  EXPECT_EQ(text_area(), expected_area(lines, 0));
  EXPECT_EQ(gauge_on_screen(), gauge("  0%", 0));
}

// The top goes 1, 2, 16, 15, 412, 398, 397, so a key bound to the wrong move ends on another line.
TEST_F(viewer, keys_reach_their_moves) {
  const auto lines = numbered_lines(427);
  press({"Down", "Down", "PgDn", "Up", "End", "PgUp", "Up"});
  open_viewer(lines);
  EXPECT_EQ(article_top, 397);
  EXPECT_EQ(text_area(), expected_area(lines, 397));
}

TEST_F(viewer, other_keys_do_nothing) {
  open_viewer(numbered_lines(427));
  const auto opened = visible_page();
  reset_all_areas();
  press({"F1", "Enter", "Left", "Right", "a", "Space"});
  open_viewer(numbered_lines(427));
  EXPECT_EQ(article_top, 0);
  EXPECT_EQ(visible_page(), opened);
}

// Row 24 lies just below the text window, so a scroll that reached one row too far would shift it.
// The text is checked after each step because a row lost on the way down could be redrawn later.
TEST_F(viewer, one_line_moves_scroll_one_row_and_keep_the_frame_row) {
  const auto lines = numbered_lines(60);
  open_viewer(lines);
  const std::string frame_row = screen_rows(24, 1, 24, 80);
  for (int i = 1; i <= 20; ++i) {
    article_line_down();
    ASSERT_EQ(text_area(), expected_area(lines, static_cast<size_t>(i)));
  }
  for (int i = 19; i >= 0; --i) {
    article_line_up();
    ASSERT_EQ(text_area(), expected_area(lines, static_cast<size_t>(i)));
  }
  EXPECT_EQ(screen_rows(24, 1, 24, 80), frame_row);
}

// A damaged data file whose check still passes can hold line feeds and carriage returns inside
// a line: they show as their glyphs, and the text stays in its 15 rows above the frame's row.
TEST_F(viewer, control_bytes_inside_a_line_show_as_glyphs_and_scroll_nothing) {
  auto lines = numbered_lines(60);
  const std::string damaged = "da\nma\rged\n\n\n\r";
  // These lines meet the window's edges during the moves below: 0 is on the top row at opening, 15
  // and 16 reach the bottom row with the two line moves, 44 with the second page move, and 29
  // becomes the top row on the move up.
  for (const size_t i : {0u, 15u, 16u, 29u, 44u}) lines[i] = damaged;
  open_viewer(lines);
  const std::string frame_row = screen_rows(24, 1, 24, 80);
  // screen_rows turns control bytes into their glyphs, which would not match the raw bytes that
  // expected_area copies from the lines.
  const auto cells = [] {  // the text area as the bytes in video memory
    std::string out;
    for (int row = 9; row <= 23; ++row) {
      out += '\n';
      for (int column = 4; column <= 74; ++column) out += static_cast<char>(screen_char(row, column));
    }
    return out;
  };
  const std::vector<void (*)()> moves = {article_line_down, article_line_down, article_page_down,
                                         article_page_down, article_line_up,   article_end,
                                         article_page_up,   article_home};
  // Pass 0 checks the page as opened, before any move.
  for (size_t i = 0; i <= moves.size(); ++i) {
    if (i > 0) moves[i - 1]();
    ASSERT_EQ(cells(), expected_area(lines, static_cast<size_t>(article_top))) << "after move " << i;
    ASSERT_EQ(screen_rows(24, 1, 24, 80), frame_row) << "after move " << i;
  }
}

// Level and percentage for each top, worked out with the divisor rounded to 32 bits.
TEST_F(viewer, gauge_and_percentage_follow_the_top) {
  struct table {
    int lines;
    std::vector<int> levels;
    std::vector<const char*> percents;
  };
  for (const table& t :
       {table{25,
              {0, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14},
              {"  0%", " 64%", " 68%", " 72%", " 76%", " 80%", " 84%", " 88%", " 92%", " 96%", "100%"}},
        table{17, {0, 7, 14}, {"  0%", " 94%", "100%"}}}) {
    SCOPED_TRACE(t.lines);
    reset_all_areas();
    open_viewer(numbered_lines(t.lines));
    for (size_t top = 0; top < t.levels.size(); ++top) {
      if (top > 0) article_line_down();
      ASSERT_EQ(article_top, static_cast<int16_t>(top));
      EXPECT_EQ(gauge_level, t.levels[top]) << "top " << top;
      EXPECT_EQ(gauge_on_screen(), gauge(t.percents[top], t.levels[top])) << "top " << top;
      expect_gauge_character(t.levels[top]);
    }
    // One move more at the last top must leave it there.
    article_line_down();
    EXPECT_EQ(article_top, static_cast<int16_t>(t.levels.size() - 1));
  }
}

// Up to 15 lines fit the window, so no move may change anything. Sixteen is the smallest article
// that scrolls: its one step takes the gauge straight from 0 to 14.
TEST_F(viewer, short_articles_show_what_there_is) {
  for (int count : {0, 1, 10, 15}) {
    SCOPED_TRACE(count);
    reset_all_areas();
    const auto lines = numbered_lines(count);
    open_viewer(lines);
    EXPECT_EQ(text_area(), expected_area(lines, 0));
    EXPECT_EQ(gauge_on_screen(), gauge("  0%", 0));
    const auto opened = visible_page();
    for (void (*move)() : {article_line_down, article_page_down, article_end, article_line_up,
                           article_page_up, article_home}) {
      move();
      EXPECT_EQ(article_top, 0);
      EXPECT_EQ(visible_page(), opened);
    }
  }
  reset_all_areas();
  const auto sixteen = numbered_lines(16);
  open_viewer(sixteen);
  article_line_down();
  EXPECT_EQ(article_top, 1);
  EXPECT_EQ(text_area(), expected_area(sixteen, 1));
  EXPECT_EQ(gauge_on_screen(), gauge("100%", 14));
  article_page_down();
  EXPECT_EQ(article_top, 1);
}

// Four vertical reports make one line, whatever distance each carries. In the third script a
// sideways report comes after five down; if it restarted the count, the three that follow would
// not complete a second line and the top would stay at 1.
TEST_F(viewer, mouse_motion_and_buttons) {
  struct row {
    const char* name;
    std::vector<headless_event> script;
    int top;
  };
  const headless_event down{headless_event::motion, 0, 0, 3};
  const headless_event up{headless_event::motion, 0, 0, -2};
  const headless_event sideways{headless_event::motion, 0, 5, 0};
  const headless_event left{headless_event::buttons, 1};
  const headless_event none{headless_event::buttons, 0};
  for (const row& r :
       {row{"three reports", {down, down, down}, 0}, row{"four reports", {down, down, down, down}, 1},
        row{"eight reports", {down, down, down, down, down, sideways, down, down, down}, 2},
        row{"left button", {down, down, down, down, left, none}, 1},
        row{"up after down", {down, down, down, down, up, up, up, up}, 0}}) {
    SCOPED_TRACE(r.name);
    reset_all_areas();
    mouse_present = 1;
    input_set_mouse(2);
    headless.script = r.script;
    open_viewer(numbered_lines(40));
    EXPECT_EQ(article_top, r.top);
  }
}

TEST_F(viewer, esc_or_the_right_button_leave_with_nothing_left_over) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "right button" : "Esc");
    reset_all_areas();
    // article_load is called directly here, because the script makes the viewer return by itself.
    // Should it wait for more input, headless_script_end would escape and fail the test.
    install_data_file(stored_lines(numbered_lines(30)));
    data_file_open();
    article_request_count = 30;
    if (mouse) {
      mouse_present = 1;
      input_set_mouse(2);
      // Right down, left down as well, right up, left up. The check below that the script is used
      // up means the viewer must not return before both buttons are released.
      headless_buttons(2);
      headless_buttons(3);
      headless_buttons(1);
      headless_buttons(0);
    } else {
      press({"PgDn", "Esc"});
    }
    article_load(1);
    // Leaving must clear the command and give back the article's memory, and reset the line count,
    // percentage and divisor, so that the next load starts afresh.
    EXPECT_EQ(command_key, 0);
    EXPECT_EQ(heap.blocks_in_use, 0);
    EXPECT_EQ(article_line_count, 0);
    EXPECT_STREQ(percent_text, "    ");
    EXPECT_EQ(gauge_divisor, 0.0f);
    EXPECT_EQ(headless.next, headless.script.size());

    // The main screen is back: the visible page is the main image as decoded.
    screen_uncrunch(image_main.bytes, 16384, image_main.length);
    EXPECT_EQ(std::memcmp(video_ram, video_ram + 16384, 4000), 0);

    // A second load gives the same lines and the same first page.
    press({"Down"});
    // This script has no Esc, so the viewer is still open when the input runs out and article_top
    // can be read.
    try {
      article_load(1);
    } catch (const headless_script_end&) {
    }
    EXPECT_EQ(article_top, 1);
    EXPECT_EQ(text_area(), expected_area(numbered_lines(30), 1));
    data_file_close();
  }
}
}  // namespace
