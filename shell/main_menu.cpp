// The main menu loop: one pull-down menu open at all times, chosen items sent to their handlers.
#include "shell/main_menu.h"

#include "reader/catalogue.h"
#include "reader/names.h"
#include "screens/catalogue.h"
#include "screens/pages.h"
#include "shell/commands.h"
#include "shell/state.h"
#include "toolkit/menu.h"
#include "toolkit/style.h"

// Menus 5 and 6 end at column 80: no room for a shadow.
const menu_bar_entry menu_bar[6] = {{1, 1}, {13, 1}, {26, 1}, {44, 1}, {58, 0}, {64, 0}};

namespace {
constexpr int16_t menu_top = 11;  // just below the menu bar

// The handlers that leave the main screen to the loop: the credits page and the pictures.
bool left_main_screen_to_loop() {
  return menu_item != 0 && ((menu_bar_index == 1 && menu_item == 4) || menu_bar_index == 5);
}
}  // namespace

void main_menu_loop() {
  quit_flag = 0;
  show_main_screen();
  box_style.box_background = 0;
  box_style.item_color = 7;
  box_style.frame_color = 4;
  box_style.highlight_color = 15;
  box_style.highlight_background = 0;
  while (quit_flag == 0) {
    catalogue_fill_names();
    menu_dispatch();
    if (left_main_screen_to_loop()) show_main_screen();
  }
}

void menu_dispatch() {
  if (command_key == key_left || command_key == key_right) menu_item = 1;
  gesture_context = 2;
  const menu_bar_entry& entry = menu_bar[menu_bar_index - 1];
  if (entry.shadow == 0) box_style.shadow = 0;
  menu_pull_down(menu_top, entry.left_column, menu_label_lists[menu_bar_index - 1], menu_item);
  if (entry.shadow == 0) box_style.shadow = 1;
  if (menu_item == 0) return;
  if (menu_bar_index <= 4) {
    catalogue_open_item(menu_bar_index, menu_item);
  } else if (menu_bar_index == 5) {
    show_picture(menu_item);
  } else {
    quit_confirm(menu_item);
  }
}

void quit_confirm(int16_t item) {
  quit_flag = item == 1 ? 1 : 0;
}
