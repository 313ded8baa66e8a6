// The run's state: the current command and the menu bar's position, shared by every screen.
#pragma once
#include <cstdint>

struct run_state {
  int16_t command_key = 0;     // a scan code, 0 = none
  int16_t menu_bar_index = 1;  // the menu the loop opens next, 1 to 6
  int16_t menu_item = 1;       // current item while a menu is open, the chosen one (or 0) after
  int16_t quit_flag = 0;       // 1 ends the main menu loop
};
extern run_state run;
// The system's names for the run's state: each is a field of `run` above, reset by run_reset.
inline int16_t& command_key = run.command_key;
inline int16_t& menu_bar_index = run.menu_bar_index;
inline int16_t& menu_item = run.menu_item;
inline int16_t& quit_flag = run.quit_flag;
void run_reset();
