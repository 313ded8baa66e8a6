// The text screen: window, position, teletype output with wrap and scroll, clears, modes.
#include "console/video.h"

#include <gtest/gtest.h>

#include <string>

#include "console/backend_headless.h"
#include "console/heap.h"
#include "support/screen_dump.h"

namespace {

// Rows and columns count from 1 over the whole screen, not from the window's corner, so a test can
// also look outside the window it has set. substr(1) drops the one character that screen_rows puts
// before the row.
std::string row_text(int row, int left = 1, int right = 80) {
  return screen_rows(row, left, row, right).substr(1);
}

// Positions are relative to the window: with the window at 9,4 the screen cell 9,4 is position
// 1,1.
void expect_position(int row, int column) {
  const con_pair p = con_get_position();
  EXPECT_EQ(p.row, row);
  EXPECT_EQ(p.column, column);
}

// The 80th character wraps as soon as it is written, and a wrap on the bottom row scrolls: the
// line moves up to row 24, row 25 is blank, and "top" leaves the screen.
TEST(ConsoleText, EightyCharactersOnTheLastRowScrollTheScreen) {
  con_set_position(1, 1);
  con_out_text("top");
  con_set_position(25, 1);
  const std::string line(80, 'x');
  con_out_text(line.c_str());
  EXPECT_EQ(row_text(24), line);
  EXPECT_EQ(row_text(25), std::string(80, ' '));
  EXPECT_EQ(row_text(1, 1, 3), "   ");
  expect_position(25, 1);
}

TEST(ConsoleText, WrapMovesToTheNextRowAtOnce) {
  const std::string eighty(80, 'a');
  // The wrap after 80 characters already puts the cursor on row 2, so the line feed goes on to row
  // 3 and row 2 stays blank.
  con_out_text((eighty + "\n").c_str());
  EXPECT_EQ(row_text(2), std::string(80, ' '));
  expect_position(3, 1);

  con_set_position(5, 1);
  // One character short of the width: the cursor rests on column 80 and nothing wraps yet.
  con_out_text(std::string(79, 'b').c_str());
  expect_position(5, 80);
}

TEST(ConsoleText, ViewerWindowsScrollOrNot) {
  // 71 characters fill the window's width exactly, columns 4 to 74, so each output of this line
  // ends with a wrap.
  const std::string line(71, 'q');
  // Rows 9 to 24 make 16 rows. The wrap from row 15 finds row 16 free, so nothing scrolls and
  // "first" stays on screen row 9.
  con_set_window(9, 4, 24, 74);
  con_set_position(1, 1);
  con_out_text("first");
  con_set_position(15, 1);
  con_out_text(line.c_str());
  expect_position(16, 1);
  EXPECT_EQ(row_text(9, 4, 8), "first");

  // One row less: row 15 is now the bottom row, so the same output scrolls the window and the line
  // ends up on screen row 22.
  con_set_window(9, 4, 23, 74);
  con_set_position(15, 1);
  con_out_text(line.c_str());
  EXPECT_EQ(row_text(8, 4, 8), "     ");  // outside the window: untouched
  EXPECT_EQ(row_text(9, 4, 8), "     ");  // "first" scrolled out of the window
  EXPECT_EQ(row_text(22, 4, 74), line);
  expect_position(15, 1);
}

TEST(ConsoleText, ControlBytes) {
  con_set_window(3, 1, 10, 80);
  con_set_position(1, 5);
  // The line feed also returns to column 1: "cd" starts at the window's left edge, not below the
  // "ab" at column 5.
  con_out_text("ab\ncd");
  EXPECT_EQ(row_text(3, 5, 6), "ab");
  EXPECT_EQ(row_text(4, 1, 2), "cd");

  con_set_position(5, 10);
  // A carriage return keeps the row: 'y' lands in column 1 and 'x' stays in column 10. Window row
  // 5 is screen row 7, as the window starts at row 3.
  con_out_text("x\ry");
  EXPECT_EQ(screen_char(7, 1), 'y');
  EXPECT_EQ(screen_char(7, 10), 'x');

  con_set_position(6, 1);
  // These bytes are drawn as characters, one cell each; they don't act as control codes.
  con_out_text("\x01\x1f\x1b");
  EXPECT_EQ(screen_char(8, 1), 0x01);
  EXPECT_EQ(screen_char(8, 2), 0x1F);
  EXPECT_EQ(screen_char(8, 3), 0x1B);

  con_set_position(8, 1);
  con_out_text("end\n");  // a line feed on the bottom row scrolls the window
  EXPECT_EQ(row_text(9, 1, 3), "end");
  EXPECT_EQ(row_text(2, 1, 3), "   ");
}

TEST(ConsoleText, EmptyStringOnlyMovesTheCursor) {
  con_set_window(5, 10, 20, 60);
  con_set_position(3, 4);
  // The hardware-side cursor is set wrong on purpose, so the test can see that output of no
  // characters still puts it back in place.
  con.cursor_row = con.cursor_column = 1;
  con_out_text("");
  // Screen row 5 + 3 - 1 = 7 and screen column 10 + 4 - 1 = 13.
  EXPECT_EQ(con.cursor_row, 7);
  EXPECT_EQ(con.cursor_column, 13);
  EXPECT_EQ(row_text(7), std::string(80, ' '));
}

TEST(ConsoleWindow, ClampsAndSwaps) {
  struct Case {
    int top, left, bottom, right;
    int want_top, want_left, want_bottom, want_right;
  };
  // Reversed corners are swapped, and each edge is clamped to rows 1 to 25 and columns 1 to 80. A
  // window wholly beyond the screen shrinks to its last cell, 25,80.
  const Case cases[] = {
      {9, 4, 23, 74, 9, 4, 23, 74},
      {23, 74, 9, 4, 9, 4, 23, 74},
      {0, -5, 30, 99, 1, 1, 25, 80},
      {40, 90, 40, 90, 25, 80, 25, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.top << "," << c.left << "," << c.bottom << "," << c.right);
    // Moves off the home position first, so that the check at the end proves that setting a window
    // homes the cursor.
    con_set_position(3, 3);
    con_set_window(static_cast<int16_t>(c.top), static_cast<int16_t>(c.left), static_cast<int16_t>(c.bottom),
                   static_cast<int16_t>(c.right));
    EXPECT_EQ(con.window_top, c.want_top);
    EXPECT_EQ(con.window_left, c.want_left);
    EXPECT_EQ(con.window_bottom, c.want_bottom);
    EXPECT_EQ(con.window_right, c.want_right);
    expect_position(1, 1);
  }
}

TEST(ConsoleWindow, PositionClampsIntoTheWindow) {
  con_set_window(9, 4, 23, 74);
  // The call returns the position before the move, here the 1,1 left by con_set_window. The new
  // one is clamped to the window's size: 23 - 9 + 1 = 15 rows and 74 - 4 + 1 = 71 columns.
  EXPECT_EQ(con_set_position(30, 90).row, 1);
  expect_position(15, 71);
  const con_pair before = con_set_position(0, 0);
  EXPECT_EQ(before.row, 15);
  EXPECT_EQ(before.column, 71);
  expect_position(1, 1);
  EXPECT_EQ(con.cursor_row, 9);
  EXPECT_EQ(con.cursor_column, 4);
}

TEST(ConsoleWindow, ScrollingMovesOnlyTheWindow) {
  // Each row is filled with its own letter, row 1 with 'A', row 9 with 'I', row 23 with 'W', so a
  // letter tells which row a cell came from.
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) video_ram[(r * 80 + c) * 2] = static_cast<uint8_t>('A' + r);
  con_set_window(9, 4, 23, 74);
  con_set_bk_color(1);
  // A positive count moves the text up: the 'J' of row 10 arrives on row 9. The freed bottom row
  // takes the current attribute, 0x17 for text 7 on background 1.
  con_scroll_window(1);
  EXPECT_EQ(screen_char(9, 4), 'J');
  EXPECT_EQ(screen_char(9, 3), 'I');
  EXPECT_EQ(screen_char(23, 74), ' ');
  EXPECT_EQ(screen_attr(23, 74), 0x17);
  EXPECT_EQ(screen_char(23, 75), 'W');
  // A negative count moves the text down: 'J' goes from row 9 to row 11, and rows 9 and 10 become
  // blank.
  con_scroll_window(-2);
  EXPECT_EQ(screen_char(11, 4), 'J');
  EXPECT_EQ(screen_char(9, 4), ' ');
  // A count equal to the window's 15 rows leaves nothing to move, so the whole window is blanked
  // in either direction.
  for (int n : {15, -15}) {
    con_scroll_window(static_cast<int16_t>(n));
    for (int r = 9; r <= 23; ++r) EXPECT_EQ(row_text(r, 4, 74), std::string(71, ' '));
    EXPECT_EQ(screen_char(8, 4), 'H');
    EXPECT_EQ(screen_char(24, 4), 'X');
    EXPECT_EQ(screen_char(12, 3), 'L');
  }
}

TEST(ConsoleColors, Attributes) {
  struct Case {
    int text, background, attribute, stored_text, stored_background;
  };
  // Text colours 16 to 31 set the blink bit: 31 on 1 gives 0x80 + 0x10 + 0x0F = 0x9F. Text 40 is
  // beyond the range and becomes 15. Only the low three bits of the background count, so 9 is
  // stored as 1 and 0x10007 as 7.
  const Case cases[] = {
      {31, 1, 0x9F, 31, 1}, {16, 0, 0x80, 16, 0}, {15, 0, 0x0F, 15, 0},
      {40, 2, 0x2F, 15, 2}, {7, 9, 0x17, 7, 1},   {4, 0x10007, 0x74, 4, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    con_set_bk_color(c.background);
    con_set_text_color(static_cast<int16_t>(c.text));
    EXPECT_EQ(con.attribute, c.attribute);
    EXPECT_EQ(con_get_text_color(), c.stored_text);
    EXPECT_EQ(con_get_bk_color(), c.stored_background);
  }
}

TEST(ConsoleClear, WholePageOrWindow) {
  con_set_bk_color(4);
  con_clear(0);
  EXPECT_EQ(screen_attr(25, 80), 0x47);
  con_set_window(5, 5, 6, 6);
  con_set_position(2, 2);
  con_set_bk_color(1);
  // Argument 2 clears only the window and homes the cursor, while argument 0 above cleared the
  // page up to its last cell. Cell 6,7, just right of the window, keeps the earlier 0x47.
  con_clear(2);
  EXPECT_EQ(screen_attr(5, 5), 0x17);
  EXPECT_EQ(screen_attr(6, 6), 0x17);
  EXPECT_EQ(screen_attr(6, 7), 0x47);
  expect_position(1, 1);
  con_clear(1);  // ignored
  EXPECT_EQ(screen_attr(6, 7), 0x47);
}

TEST(ConsoleMode, ModeSetsBlankEverythingAndResetTheState) {
  // A 50-row page takes 50 * 160 = 8000 bytes, so byte 9000 lies behind it and shows that a mode
  // set blanks more than the visible page.
  video_ram[9000] = 'z';
  con_set_window(9, 4, 23, 74);
  con_set_text_color(12);
  con_cursor(0);
  EXPECT_EQ(con_set_video_mode_rows(-1, 50), 50);
  EXPECT_EQ(con.window_bottom, 50);
  expect_position(1, 1);
  EXPECT_TRUE(con.cursor_visible);
  EXPECT_EQ(con_get_text_color(), 7);
  EXPECT_EQ(video_ram[9000], ' ');
  con_set_position(50, 79);
  con_out_text("!");
  // Row 50, column 79 is byte (49 * 80 + 78) * 2 = 7996.
  EXPECT_EQ(video_ram[7996], '!');
  EXPECT_EQ(con_get_position().column, 80);
  EXPECT_EQ(con_set_video_mode(-1), 25);
  // 15840 bytes from 8192 on, room for 99 rows of 160 bytes.
  for (int i = 8192; i < 24032; i += 2) {
    ASSERT_EQ(video_ram[i], ' ');
    ASSERT_EQ(video_ram[i + 1], 0x07);
  }
  EXPECT_EQ(bios_data_area[0x49], 3);
  // The column count is a little-endian word, low byte at 0x4A.
  EXPECT_EQ(bios_data_area[0x4A] | bios_data_area[0x4B] << 8, 80);
}

TEST(ConsoleMode, FiftyRowsFallBackToWhatTheDisplayShows) {
  // A display with fewer than 50 rows gets 25, not the 40 it could show.
  headless.max_rows = 40;
  EXPECT_EQ(con_set_video_mode_rows(-1, 50), 25);
  EXPECT_EQ(con.rows, 25);
  EXPECT_EQ(con_set_video_mode_rows(-1, 25), 25);
}

TEST(ConsoleMode, MonochromeGraphicsIsRefused) {
  con_set_window(2, 2, 10, 10);
  con_set_position(3, 4);
  con_set_text_color(12);
  con_cursor(0);
  con_out_text("keep");
  // The refusal returns 0 and must leave window, position, colour, cursor and screen as they were.
  // Window position 3,4 is screen cell 4,5, where "keep" starts.
  EXPECT_EQ(con_set_video_mode(8), 0);
  expect_position(3, 8);
  EXPECT_EQ(con_get_text_color(), 12);
  EXPECT_FALSE(con.cursor_visible);
  EXPECT_EQ(row_text(4, 5, 8), "keep");
}

TEST(ConsoleCursor, ReportsThePreviousState) {
  EXPECT_EQ(con_cursor(0), 1);
  EXPECT_EQ(con_cursor(0), 0);
  // Any nonzero argument shows the cursor; the result is still the state before the call, 0 or 1.
  EXPECT_EQ(con_cursor(5), 0);
  EXPECT_TRUE(con.cursor_visible);
}

TEST(ConsoleCopy, FarCopyStaysInsideVideoMemory) {
  video_ram[100] = 'k';
  far_copy(video_ram + 8192, video_ram + 100, 1);
  EXPECT_EQ(video_ram[8192], 'k');
  uint8_t outside[64] = {};
  // The length is cut where the source ends, so outside[16] keeps its zero.
  far_copy(outside, video_ram + video_ram_size - 16, 64);  // only the 16 bytes that exist
  EXPECT_EQ(outside[15], video_ram[video_ram_size - 1]);
  EXPECT_EQ(outside[16], 0);
  far_copy(video_ram + video_ram_size - 4, outside, 4000);  // writes 4 bytes, not past the end
  // A length of 0 copies nothing; otherwise the 'k' at 8192 would show up at byte 0.
  far_copy(video_ram, video_ram + 8192, 0);
  EXPECT_EQ(video_ram[0], ' ');
}

TEST(ConsoleCopy, FarCopyStaysInsideHeapBlocks) {
  video_ram[9] = 'n';
  auto* block = static_cast<uint8_t*>(heap_alloc(10));
  far_copy(block, video_ram, 4000);  // fills the block's 10 bytes, not past them
  EXPECT_EQ(block[9], 'n');
  block[9] = 'e';
  far_copy(video_ram + 8192, block + 4, 4000);  // the 6 bytes from block + 4 to its end
  // block[9] is the sixth byte from block + 4, so it lands at 8192 + 5. The byte after it is
  // untouched.
  EXPECT_EQ(video_ram[8197], 'e');
  EXPECT_EQ(video_ram[8198], ' ');
  far_copy(nullptr, video_ram, 10);  // a null address is no block: nothing is copied
  far_copy(video_ram, nullptr, 10);
  EXPECT_EQ(video_ram[9], 'n');
  heap_free(block);
}

}  // namespace
