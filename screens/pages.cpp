// The full pages: the main screen behind the menus, the help page, the credits page, the prompt.
#include "screens/pages.h"

#include "commands/commands.h"
#include "commands/screen_reset.h"
#include "commands/state.h"
#include "console/video.h"
#include "screens/catalogue.h"
#include "screens/crunch.h"
#include "screens/transitions.h"

void show_main_screen() {
  screen_reset();
  screen_uncrunch(image_main.bytes, offscreen_page, image_main.length);
  present_page();
}

void show_help_page() {
  screen_reset();
  screen_uncrunch(image_help.bytes, offscreen_page, image_help.length);
  command_key = 0;
  present_page_alternating();
  wait_any_input();
}

void show_credits_page() {
  screen_reset();
  screen_uncrunch(image_credits.bytes, visible_page, image_credits.length);
  command_key = 0;
  // The button that chose the item must not end the page at once.
  mouse_wait_release();
  wait_any_input();
}

// 44 cells: dot, square, space, the text, space, square, dot.
void show_continue_prompt() {
  con_out_text("\xF9\xFE Press any key/mouse button to continue \xFE\xF9");
}
