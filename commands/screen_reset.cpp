#include "commands/screen_reset.h"

#include "console/video.h"

void screen_reset() {
  con_set_video_mode(8);  // refused by the colour console: the reset's effect is the start mode's
  con_cursor(0);
  con_set_video_mode(-1);
  con_cursor(0);
  colors_default();
}

void colors_default() {
  con_set_bk_color(0);
  con_set_text_color(15);
}
