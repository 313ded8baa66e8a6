// Mouse reports paced into what the system's poll steps read: buttons and motion counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "console/terminal/terminal_pointer.h"

namespace {
terminal_event report(int button, bool press, bool motion, int x, int y) {
  terminal_event e;
  e.kind = terminal_event::kind_mouse;
  e.button = button;
  e.press = press;
  e.motion = motion;
  e.x = x;
  e.y = y;
  return e;
}

// One poll step as the screens make it: buttons (a poll), motion (a poll), then the keyboard
// (the poll that may rest). Returns what the buttons and motion reads saw.
struct seen {
  uint16_t buttons;
  int dx;
  int dy;
};
struct driver {
  terminal_pointer pointer;
  uint16_t buttons = 0;
  int motion_x = 0, motion_y = 0;
  void poll(bool with_motion) {
    const terminal_pointer_step s = terminal_pointer_poll(pointer, with_motion);
    if (s.buttons_changed) buttons = s.buttons;
    motion_x += s.dx;
    motion_y += s.dy;
  }
  seen poll_step() {
    poll(false);
    seen out{buttons, 0, 0};
    poll(false);
    out.dx = motion_x;
    out.dy = motion_y;
    motion_x = motion_y = 0;
    poll(true);
    return out;
  }
};
}  // namespace

TEST(TerminalPointer, AClickThatCameInOneReadIsSeenDownThenUp) {
  for (int phase = 0; phase < 3; ++phase) {  // whichever poll of a step the reports arrive before
    driver d;
    for (int i = 0; i < phase; ++i) d.poll(i == 2);
    terminal_pointer_feed(d.pointer, report(0, true, false, 5, 5));
    terminal_pointer_feed(d.pointer, report(0, false, false, 5, 5));
    std::vector<uint16_t> states;
    for (int step = 0; step < 4; ++step) states.push_back(d.poll_step().buttons);
    EXPECT_NE(std::find(states.begin(), states.end(), 1), states.end()) << "phase " << phase;
    EXPECT_EQ(states.back(), 0) << "phase " << phase;
  }
}

TEST(TerminalPointer, ButtonsAndTheirRelease) {
  driver d;
  terminal_pointer_feed(d.pointer, report(2, true, false, 1, 1));
  EXPECT_EQ(d.poll_step().buttons, 2);  // right
  terminal_pointer_feed(d.pointer, report(0, true, false, 1, 1));
  d.poll_step();
  EXPECT_EQ(d.poll_step().buttons, 3);  // both
  // The classic encodings name no button on release: all are up.
  terminal_pointer_feed(d.pointer, report(3, false, false, 1, 1));
  d.poll_step();
  EXPECT_EQ(d.poll_step().buttons, 0);
  // A release that happened out of sight shows in the next plain motion report.
  terminal_pointer_feed(d.pointer, report(0, true, false, 1, 1));
  d.poll_step();
  terminal_pointer_feed(d.pointer, report(3, false, true, 2, 1));
  d.poll_step();
  EXPECT_EQ(d.poll_step().buttons, 0);
  EXPECT_FALSE(terminal_pointer_busy(d.pointer));
}

TEST(TerminalPointer, EachCellCrossedIsOneMotionRead) {
  driver d;
  terminal_pointer_feed(d.pointer, report(3, false, true, 10, 10));  // where it starts
  terminal_pointer_feed(d.pointer, report(3, false, true, 12, 13));  // two right, three down at once
  std::vector<seen> reads;
  for (int i = 0; i < 5; ++i) reads.push_back(d.poll_step());
  EXPECT_EQ(reads[0].dx, 0);  // the first motion is handed over at the keyboard's poll
  EXPECT_EQ(reads[1].dx, 1);
  EXPECT_EQ(reads[1].dy, 1);
  EXPECT_EQ(reads[2].dx, 1);
  EXPECT_EQ(reads[2].dy, 1);
  EXPECT_EQ(reads[3].dx, 0);
  EXPECT_EQ(reads[3].dy, 1);
  EXPECT_EQ(reads[4].dy, 0);
  // Up and back down again cancel out before they are handed over.
  terminal_pointer_feed(d.pointer, report(3, false, true, 12, 12));
  terminal_pointer_feed(d.pointer, report(3, false, true, 12, 13));
  EXPECT_FALSE(terminal_pointer_busy(d.pointer));
  // A fling across the screen leaves no long backlog.
  terminal_pointer_feed(d.pointer, report(3, false, true, 12, 200));
  int reads_down = 0;
  for (int i = 0; i < 100; ++i)
    if (d.poll_step().dy) ++reads_down;
  EXPECT_EQ(reads_down, 25);
}

TEST(TerminalPointer, PixelReportsMoveByWholeCells) {
  driver d;
  terminal_pointer_units(d.pointer, 10, 20);
  terminal_pointer_feed(d.pointer, report(3, false, true, 100, 100));
  terminal_pointer_feed(d.pointer, report(3, false, true, 100, 115));  // three quarters of a row
  EXPECT_FALSE(terminal_pointer_busy(d.pointer));
  terminal_pointer_feed(d.pointer, report(3, false, true, 100, 121));  // a whole row from the start
  EXPECT_TRUE(terminal_pointer_busy(d.pointer));
  d.poll_step();
  EXPECT_EQ(d.poll_step().dy, 1);
  terminal_pointer_feed(d.pointer, report(3, false, true, 89, 121));  // a column left
  d.poll_step();
  EXPECT_EQ(d.poll_step().dx, -1);
}

TEST(TerminalPointer, TheWheelIsUpAndDown) {
  terminal_pointer p;
  EXPECT_EQ(terminal_pointer_feed(p, report(64, true, false, 1, 1)), key_words::up);
  EXPECT_EQ(terminal_pointer_feed(p, report(65, true, false, 1, 1)), key_words::down);
  EXPECT_EQ(terminal_pointer_feed(p, report(65, false, false, 1, 1)), 0);
  EXPECT_FALSE(terminal_pointer_busy(p));
}
