// The main menu loop: one pull-down menu open at all times, chosen items sent to their handlers.
#include "shell/main_menu.h"

#include "commands/commands.h"
#include "commands/state.h"
#include "reader/catalogue.h"
#include "reader/names.h"
#include "screens/catalogue.h"
#include "screens/pages.h"
#include "toolkit/menu.h"
#include "toolkit/style.h"

// Menus 5 and 6 end at column 80: no room for a shadow.
const menu_bar_entry menu_bar[6] = {{1, 1}, {13, 1}, {26, 1}, {44, 1}, {58, 0}, {64, 0}};

namespace {
constexpr int16_t menu_top = 11;  // just below the menu bar

// F1 in a menu: the help page, then the main screen comes back under the menu (the menu's
// saved rectangle still holds its cells).
void help_over_main_screen() {
  show_help_page();
  show_main_screen();
}

// The menu bar's neighbour to the left or right, wrapping round; Esc goes to the Quit menu.
int16_t menu_bar_after(int16_t index, int16_t closing_key) {
  switch (closing_key) {
    case key_right:
      return static_cast<int16_t>(index + 1 > 6 ? 1 : index + 1);
    case key_left:
      return static_cast<int16_t>(index - 1 < 1 ? 6 : index - 1);
    case key_esc:
      return 6;
    default:
      return index;
  }
}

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
  gesture_context = gesture_in_menus;
  const menu_bar_entry& entry = menu_bar[menu_bar_index - 1];
  if (entry.shadow == 0) box_style.shadow = 0;
  const int16_t closing_key =
      menu_pull_down(menu_top, entry.left_column, menu_label_lists[menu_bar_index - 1], menu_item,
                     article_titles, help_over_main_screen);
  menu_bar_index = menu_bar_after(menu_bar_index, closing_key);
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
