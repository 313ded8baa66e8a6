// Keyboard queue, mouse driver calls, heap limits, formatting and standard output.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include "console/backend_headless.h"
#include "console/heap.h"
#include "console/input.h"
#include "console/output.h"
#include "console/process.h"
#include "console/text.h"
#include "console/video.h"
#include "support/reset.h"
#include "support/screen_dump.h"

namespace {

// Checks the console services through their public calls: key queue, mouse functions, heap limits,
// formatting, teletype output and process end. The headless backend replaces keyboard and display;
// its key script throws headless_script_end when it runs out, and it records messages and
// shutdowns. The tests work on shared globals such as heap, con and headless and compare absolute
// counts, so each needs a freshly reset state.
TEST(Keyboard, QueueIsFirstInFirstOut) {
  EXPECT_EQ(kbd_ready(), 0);
  input_push_key(0x4800);
  EXPECT_EQ(kbd_ready(), 0x4800);
  EXPECT_EQ(kbd_ready(), 0x4800);  // the key stays waiting
  input_push_key(0x1E61);
  // kbd_ready returns 0 for an empty queue, so a waiting key whose code is 0 has to be reported as
  // 0xFFFF.
  input_push_key(0x0000);
  EXPECT_EQ(kbd_read(), 0x4800);
  EXPECT_EQ(kbd_read(), 0x1E61);
  EXPECT_EQ(kbd_ready(), 0xFFFF);
  EXPECT_EQ(kbd_read(), 0xFFFF);
  EXPECT_EQ(kbd_ready(), 0);
}

TEST(Keyboard, ReadWaitsForTheScript) {
  headless_keys({"Up"});
  EXPECT_EQ(kbd_read(), 0x4800);
  EXPECT_THROW(kbd_read(), headless_script_end);
}

TEST(Mouse, NoMouseGivesZeros) {
  input_set_buttons(3);
  input_add_motion(-5, 9);
  for (const int16_t f : {int16_t{0}, int16_t{2}, int16_t{3}, int16_t{11}}) {
    const mouse_registers r = mouse_call(f);
    EXPECT_EQ(r.ax | r.bx | r.cx | r.dx, 0) << f;
  }
}

TEST(Mouse, ButtonsAndMotionSinceTheLastCall) {
  input_set_mouse(2);
  // Function 0 answers 0xFFFF in ax when a mouse is there, with the number of buttons in bx.
  const mouse_registers reset = mouse_call(0);
  EXPECT_EQ(reset.ax, 0xFFFF);
  EXPECT_EQ(reset.bx, 2);
  input_set_buttons(2);
  EXPECT_EQ(mouse_call(3).bx, 2);
  input_add_motion(-3, 1);
  input_add_motion(-1, 0);
  // Function 11 gives the sum of the motion since its last call, -3 - 1 = -4 across and 1 + 0 = 1
  // down, and starts again from zero. The registers are unsigned, hence the casts.
  const mouse_registers moved = mouse_call(11);
  EXPECT_EQ(static_cast<int16_t>(moved.cx), -4);
  EXPECT_EQ(static_cast<int16_t>(moved.dx), 1);
  const mouse_registers still = mouse_call(11);
  EXPECT_EQ(still.cx | still.dx, 0);
}

TEST(Heap, SizeLimits) {
  struct Case {
    uint16_t count, size;
    bool given;
  };
  // 300 x 300 is 90000 and 256 x 256 is 65536, both above 65535. Cut to 16 bits they would pass as
  // 24464 and 0, so the refusals show that the full product is checked.
  const Case zeroed[] = {
      {4000, 1, true}, {300, 300, false}, {65535, 1, true}, {256, 256, false}, {80, 1, true}};
  for (const Case& c : zeroed) {
    SCOPED_TRACE(testing::Message() << c.count << " x " << c.size);
    auto* block = static_cast<uint8_t*>(heap_alloc_zeroed(c.count, c.size));
    EXPECT_EQ(block != nullptr, c.given);
    if (block) {
      for (uint32_t i = 0; i < uint32_t{c.count} * c.size; ++i) ASSERT_EQ(block[i], 0);
    }
    heap_free(block);
  }
  // heap_alloc stops at 65512 bytes, lower than the 65535 that heap_alloc_zeroed gave above.
  EXPECT_EQ(heap_alloc(65513), nullptr);
  void* big = heap_alloc(65512);
  EXPECT_NE(big, nullptr);
  EXPECT_EQ(heap.blocks_in_use, 1);
  heap_free(big);
  heap_free(big);  // a second release is ignored
  heap_free(nullptr);
  EXPECT_EQ(heap.blocks_in_use, 0);
}

TEST(Heap, RunsOutWhenTold) {
  // One more allocation succeeds, then both kinds fail.
  heap.fail_after = 1;
  void* first = heap_alloc(10);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(heap_alloc(10), nullptr);
  EXPECT_EQ(heap_alloc_zeroed(1, 1), nullptr);
  heap_free(first);
}

TEST(Text, Formats) {
  char buffer[84];
  struct Case {
    std::string got, want;
  };
  // The star takes the width from the arguments: an empty text padded to 5 gives five spaces.
  text_format(buffer, sizeof buffer, "%*s", 5, "");
  const std::string five = buffer;
  text_format(buffer, sizeof buffer, "%3d%%", 7);
  const std::string seven = buffer;
  text_format(buffer, sizeof buffer, "%3d%%", 100);
  const std::string hundred = buffer;
  text_format(buffer, sizeof buffer, "%3d%%", -5);
  const std::string negative = buffer;
  // Only the low byte of the argument is written: 0x1B0 gives 0xB0.
  text_format(buffer, sizeof buffer, "%c", 0x1B0);
  const std::string gauge = buffer;
  const Case cases[] = {
      {five, "     "}, {seven, "  7%"}, {hundred, "100%"}, {negative, " -5%"}, {gauge, "\xb0"}};
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(text_length("Are You Sure?"), 13);
  char copy[16];
  EXPECT_EQ(text_copy(copy, "line\n"), copy);
  EXPECT_STREQ(copy, "line\n");
}

TEST(StandardOutput, TeletypeAtTheHardwareCursorKeepsAttributes) {
  con_set_bk_color(1);
  con_clear(0);
  con_set_position(1, 1);
  out_print("Checking\n");
  EXPECT_EQ(screen_rows(1, 1, 1, 8), "\nChecking");
  // Background 1 in the high half, foreground 7 in the low: the attribute con_clear left, since
  // out_print changes characters only.
  EXPECT_EQ(screen_attr(1, 1), 0x17);
  EXPECT_EQ(con.cursor_row, 2);
  EXPECT_EQ(con.cursor_column, 1);
  EXPECT_EQ(con_get_position().row, 1);  // the text position is not moved...
  EXPECT_EQ(headless.messages, "Checking\n");
}

TEST(StandardOutput, WrapsAndScrollsTheWholeScreen) {
  con_set_position(1, 1);
  out_print("top");
  // The window is row 25 alone, so position 1, 79 is the screen's row 25. The scrolls must still
  // move the whole screen, which pushes "top" off row 1.
  con_set_window(25, 1, 25, 80);
  con_set_position(1, 79);
  out_print("xyz\n");
  // After y the cursor wraps from the last row, after the line feed again: two scrolls.
  EXPECT_EQ(screen_rows(23, 79, 24, 80), "\nxy\n  ");
  EXPECT_EQ(screen_rows(24, 1, 25, 1), "\nz\n ");
  EXPECT_EQ(screen_char(1, 1), ' ');
  EXPECT_EQ(con.cursor_row, 25);
}

TEST(Process, InterruptKeyIgnoredUntilGivenBack) {
  proc_ignore_break();
  // std::signal returns the handler it replaces, so the call doubles as a query of what
  // proc_ignore_break set.
  EXPECT_EQ(std::signal(SIGINT, SIG_IGN), SIG_IGN);
  std::raise(SIGINT);  // ignored: the test goes on
  proc_default_break();
  EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL);
}

TEST(Process, ExitHandsTheDisplayBackWithTheLowByte) {
  try {
    // 0x102 is 258, whose low byte is 2. In the tests proc_exit ends by throwing test_exit; FAIL
    // is reached only if it returns.
    proc_exit(0x102);
    FAIL();
  } catch (const test_exit& e) {
    EXPECT_EQ(e.status, 2);
  }
  EXPECT_EQ(headless.shutdowns, 1);
}

}  // namespace
