// The run's global state held by the shell: the current command and the menu bar's position.
#pragma once
#include <cstdint>

struct shell_state {
  int16_t command_key = 0;     // a scan code, 0 = none
  int16_t menu_bar_index = 1;  // the menu the loop opens next, 1 to 6
  int16_t menu_item = 1;       // current item while a menu is open, the chosen one (or 0) after
  int16_t quit_flag = 0;       // 1 ends the main menu loop
};
extern shell_state shell;
inline int16_t& command_key = shell.command_key;
inline int16_t& menu_bar_index = shell.menu_bar_index;
inline int16_t& menu_item = shell.menu_item;
inline int16_t& quit_flag = shell.quit_flag;
void shell_reset();
