// The main menu loop: the hub that keeps one pull-down menu open and dispatches chosen items.
#pragma once
#include <cstdint>

struct menu_bar_entry {
  int16_t left_column;
  int16_t shadow;  // 1 = the menu casts a shadow
};
// Menus 1 to 6 at index 0 to 5.
extern const menu_bar_entry menu_bar[6];

void main_menu_loop();
void menu_dispatch();
void quit_confirm(int16_t item);
