// Commands: keys to scan codes, typed-ahead keys dropped, buttons and gestures per screen.
#include "commands/commands.h"

#include <gtest/gtest.h>

#include "commands/state.h"
#include "console/backend_headless.h"
#include "console/input.h"

namespace {

// Scripts keys, motion and clicks on the headless backend, or puts them straight into the input
// state, then runs one screen's poll step and checks the command it gives. Button and gesture
// tests first call with_mouse, which reports two buttons and runs the detection. next_command
// clears command_key before it polls, so a leftover command cannot pass for a new one; input that
// gives no command runs the script out and throws headless_script_end.
void with_mouse() {
  input_set_mouse(2);
  mouse_detect();
  ASSERT_EQ(mouse_present, 1);
}

// Runs poll steps until a command arrives.
int16_t next_command(void (*step)()) {
  command_key = 0;
  while (command_key == 0) step();
  return command_key;
}

TEST(Commands, ReadKeyDropsWhatWasTypedAhead) {
  headless_type_ahead({"a", "b", "c", "d", "e"});
  // The first key, a, comes back as its scan code, 0x1E = 30; the four behind it are discarded.
  EXPECT_EQ(input_read_key(), 30);
  EXPECT_EQ(kbd_ready(), 0);
}

TEST(Commands, ScanCodesFromOneHundredTwentyEightAreNegative) {
  headless_key(0xE0, 0);
  // 0xE0 is 224, and read as a signed byte that is 224 - 256 = -32.
  EXPECT_EQ(input_read_key(), -32);
}

TEST(Commands, MouseDetectNeedsTwoOrThreeButtons) {
  for (const int16_t buttons : {int16_t{0}, int16_t{1}, int16_t{2}, int16_t{3}, int16_t{4}}) {
    input_set_mouse(buttons);
    mouse_detect();
    EXPECT_EQ(mouse_present, (buttons == 2 || buttons == 3) ? 1 : 0) << buttons;
  }
}

TEST(Commands, MenuGestureFiresOnTheEleventhReport) {
  with_mouse();
  gesture_context = 2;
  for (int i = 0; i < 10; ++i) headless_motion(0, -1);
  headless_keys({"x"});
  headless_motion(0, -1);
  EXPECT_EQ(next_command(poll_step_menu), 45);  // the key, between the reports
  EXPECT_EQ(gesture_up, 10);                    // counters left as they stand
  EXPECT_EQ(next_command(poll_step_menu), key_up);
  EXPECT_EQ(gesture_up + gesture_down + gesture_left + gesture_right, 0);
}

TEST(Commands, OppositeReportsDoNotCancel) {
  with_mouse();
  gesture_context = 1;
  // Up is counted three times, Down three times, then Up a fourth time, which fires. If the
  // directions cancelled, one Up would be left and no command would come.
  for (int dy : {-1, -1, -1, 1, 1, 1, -1}) headless_motion(0, dy);
  EXPECT_EQ(next_command(poll_step_viewer), key_up);
}

TEST(Commands, CountersCarriedOverStillFire) {
  with_mouse();
  gesture_context = 2;
  for (int i = 0; i < 7; ++i) headless_motion(0, -1);
  headless_wait(20);
  // Seven reports are too few for the menus, so the script runs out, but the count survives the
  // change of context.
  EXPECT_THROW(next_command(poll_step_menu), headless_script_end);
  EXPECT_EQ(gesture_up, 7);
  gesture_context = 1;  // the viewer's threshold is 4: the next report fires
  headless_motion(0, -1);
  EXPECT_EQ(next_command(poll_step_viewer), key_up);
}

TEST(Commands, TallPictureScrollsOnEveryReport) {
  with_mouse();
  gesture_context = 3;
  // Only the sign counts here: 3 gives one Down and -2 gives one Up.
  headless_motion(0, 3);
  headless_motion(0, -2);
  EXPECT_EQ(next_command(poll_step_tall_picture), key_down);
  EXPECT_EQ(next_command(poll_step_tall_picture), key_up);
}

TEST(Commands, MenuButtons) {
  with_mouse();
  headless_click(1);
  EXPECT_EQ(next_command(poll_step_menu), key_enter);
  EXPECT_EQ(next_command(poll_step_menu), key_enter);  // held: Enter again at the next step
  // Drops what is left of the first click and lifts the button by hand, so that the second click
  // starts from released buttons.
  headless.script.clear();
  headless.next = 0;
  input_set_buttons(0);
  headless_click(3);  // both: the right button's Esc comes last, after the release
  EXPECT_EQ(next_command(poll_step_menu), key_esc);
  EXPECT_EQ(input.button_state, 0);
}

TEST(Commands, AKeyWaitingReplacesTheButton) {
  with_mouse();
  input_set_buttons(1);
  input_push_key(0x1C0D);
  EXPECT_EQ(next_command(poll_step_menu), key_enter);
  // The right button alone would give Esc; the 30 below is the high byte of 0x1E61, so the waiting
  // key won. The script still has to release the button.
  input_set_buttons(2);
  input_push_key(0x1E61);
  headless_wait(3);
  headless_buttons(0);
  EXPECT_EQ(next_command(poll_step_menu), 30);
}

TEST(Commands, ViewerIgnoresTheLeftButtonAndSideways) {
  with_mouse();
  gesture_context = 1;
  input_set_buttons(1);
  // Twelve reports are well past the viewer's threshold of 4, so it is the direction that keeps
  // them from firing.
  for (int i = 0; i < 12; ++i) headless_motion(-1, 0);
  EXPECT_THROW(next_command(poll_step_viewer), headless_script_end);
  EXPECT_EQ(command_key, 0);
}

TEST(Commands, WaitAnyInputEndsOnAKeyOrAButton) {
  headless_keys({"q"});
  wait_any_input();
  EXPECT_EQ(command_key, 0);
  EXPECT_EQ(headless.next, 1u);

  with_mouse();
  headless_click(2);
  wait_any_input();
  EXPECT_EQ(input.button_state, 0);  // it ended only after the release
  EXPECT_EQ(command_key, 0);
}

TEST(Commands, WaitReleaseReturnsAtOnceWithoutAMouse) {
  input_set_buttons(3);  // no driver: the buttons are never seen
  mouse_wait_release();
  mouse_button_escape();
  EXPECT_EQ(command_key, key_esc);
}

}  // namespace
