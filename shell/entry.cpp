// The program from start to quit: the console made ready, the data file checked, the main
// menu loop run once, the console given back in its start mode.
#include "shell/entry.h"

#include "commands/commands.h"
#include "console/process.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "reader/names.h"
#include "screens/transitions.h"
#include "shell/main_menu.h"

int program_run() {
  proc_ignore_break();
  con_cursor(0);
  con_set_video_mode(-1);
  con_cursor(0);
  for (int i = 1; i <= 9; ++i) article_titles[i] = article_authors[i] = "";
  data_file_open();
  data_file_verify();
  mouse_detect();
  mouse_hide();
  transition_mode = transition_mode_glide;
  main_menu_loop();

  mouse_hide();
  data_file_close();
  con_set_video_mode(-1);
  con_cursor(1);
  proc_default_break();
  return 0;  // a normal quit succeeds
}
