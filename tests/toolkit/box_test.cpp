/*
 * Checks the routines that save, restore, colour, frame and clear rectangles of the text screen by
 * comparing video memory before and after. The drawing tests begin with fill_pattern, whose cells
 * differ from their neighbours, so a write one row or column too far shows up. The failure tests
 * rely on the exit hook set by the reset, which throws test_exit where the program would end.
 */
#include "toolkit/box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/backend_headless.h"
#include "console/heap.h"
#include "console/video.h"
#include "support/reset.h"
#include "support/screen_dump.h"

namespace {
// Every cell of the displayed page different: characters by column, attributes by row.
void fill_pattern() {
  // Row 3, column 5 gets '4' and 0x12; row 25 gets 0x28. The digits repeat after ten columns.
  for (int cell = 0; cell < 2000; ++cell) {
    video_ram[2 * cell] = static_cast<uint8_t>('0' + cell % 80 % 10);
    video_ram[2 * cell + 1] = static_cast<uint8_t>(0x10 + cell / 80);
  }
}

TEST(box_get, saves_the_whole_screen_and_box_put_free_brings_it_back) {
  fill_pattern();
  const std::vector<uint8_t> before(video_ram, video_ram + 4000);
  saved_box* block = box_get(1, 1, 25, 80);
  EXPECT_EQ(heap.blocks_in_use, 1);
  EXPECT_EQ(block->top, 1);
  EXPECT_EQ(block->left, 1);
  EXPECT_EQ(block->bottom, 25);
  EXPECT_EQ(block->right, 80);
  // The saved cells follow the header directly: 2000 of them at two bytes each.
  EXPECT_EQ(std::memcmp(block + 1, before.data(), 4000), 0);
  con_clear(0);
  box_put_free(block);
  EXPECT_EQ(std::memcmp(video_ram, before.data(), 4000), 0);
  EXPECT_EQ(heap.blocks_in_use, 0);
}

TEST(box_get, saves_and_restores_exactly_its_rectangle) {
  fill_pattern();
  saved_box* block = box_get(11, 58, 19, 80);
  // The row above, the row below and the column to the left are included, so a change outside the
  // box would show too.
  const std::string rows = screen_rows(10, 57, 20, 80);
  const std::string attrs = screen_attrs(10, 57, 20, 80);
  box_clear(11, 58, 19, 80);
  EXPECT_EQ(screen_rows(12, 58, 12, 80), "\n" + std::string(23, ' '));
  box_put(block);
  EXPECT_EQ(screen_rows(10, 57, 20, 80), rows);
  EXPECT_EQ(screen_attrs(10, 57, 20, 80), attrs);
  box_put_free(block);
}

TEST(box_get, ends_the_run_with_a_message_when_the_heap_has_no_block) {
  // With 0 the first allocation already fails.
  heap.fail_after = 0;
  try {
    box_get(11, 1, 17, 23);
    FAIL() << "box_get returned";
  } catch (const test_exit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(headless.messages, "box_get(): malloc() failed\n");
}

TEST(box_color, sets_attributes_from_the_current_colours_and_keeps_the_characters) {
  struct {
    int16_t text;
    int32_t background;
    const char* attrs;
  } const cases[] = {
      {28, 1, "\n9C*3"},  // blink from bit 4 of the text colour
      {15, 0, "\n0F*3"},
      {7, 4, "\n47*3"},
      {2, 9, "\n92*3"},  // a background above 7 reaches the blink bit
  };
  // Text 28 on background 1: 28 is 16 + 12, so bit 4 becomes the blink bit 0x80, and 0x10 for the
  // background and 0x0C for the text make it 0x9C.
  for (const auto& c : cases) {
    fill_pattern();
    con_set_text_color(c.text);
    con.bk_color = c.background;  // as stored, whatever the console's own setter allows
    box_color(3, 5, 4, 7);
    EXPECT_EQ(screen_attrs(3, 5, 3, 7), c.attrs) << c.text << " on " << c.background;
    // attrs + 1 skips the line break, to set the runs between columns 4 and 8, which still have
    // 0x13 from the pattern.
    EXPECT_EQ(screen_attrs(4, 4, 4, 8), std::string("\n13*1 ") + (c.attrs + 1) + " 13*1");
    EXPECT_EQ(screen_rows(3, 5, 3, 7), "\n456");
  }
}

TEST(box_frame, draws_single_lines_on_the_edge_and_leaves_inside_and_attributes) {
  fill_pattern();
  const std::string attrs = screen_attrs(10, 1, 15, 6);
  box_frame(11, 1, 14, 5);
  EXPECT_EQ(screen_rows(10, 1, 15, 6),
            "\n012345"
            "\n┌───┐5"
            "\n│123│5"
            "\n│123│5"
            "\n└───┘5"
            "\n012345");
  EXPECT_EQ(screen_attrs(10, 1, 15, 6), attrs);
}

TEST(box_clear, blanks_row_25_up_to_column_79_in_the_current_colours) {
  fill_pattern();
  con_set_text_color(12);
  con_set_bk_color(1);
  // Column 80 stays out, so the last cell keeps its '9' and 0x28.
  box_clear(25, 1, 25, 79);
  EXPECT_EQ(screen_rows(24, 78, 25, 80), "\n789\n  9");
  EXPECT_EQ(screen_attrs(25, 1, 25, 80), "\n1C*79 28*1");
  EXPECT_EQ(screen_rows(1, 1, 1, 3), "\n012") << "no scroll";
}

TEST(box_video_detect, reads_the_segment_and_columns_once) {
  box_video_detect();
  EXPECT_EQ(box_style.video_segment, 0xB800);
  EXPECT_EQ(box.video_columns, 80);
  EXPECT_EQ(box.video, video_ram);
  bios_data_area[0x49] = 0x13;  // a later graphics mode is never looked at
  box_video_detect();
  EXPECT_EQ(box_style.video_segment, 0xB800);
  bios_data_area[0x49] = 3;
}

TEST(box_video_detect, ends_the_run_silently_in_a_mode_it_does_not_know) {
  // Nothing has detected the mode since the reset, so box_frame meets this graphics mode itself.
  bios_data_area[0x49] = 0x12;
  try {
    box_frame(11, 1, 14, 5);
    FAIL() << "box_frame returned";
  } catch (const test_exit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(headless.messages, "");
  bios_data_area[0x49] = 3;
}
}  // namespace
