#include "reader/catalogue.h"

#include "reader/data_file.h"
#include "screens/pages.h"

namespace {
struct catalogue_row {
  int16_t menu;
  int16_t item;
  int32_t position;  // byte offset in the data file, as stored
  int16_t lines;
};

// In file order: menu 1 items 2, 1, 3, then menus 2 to 4 item by item.
constexpr catalogue_row catalogue_rows[] = {
    {1, 1, 1384, 17},   {1, 2, 0, 35},     {1, 3, 2164, 25},   {2, 1, 3720, 122},  {2, 2, 9225, 40},
    {2, 3, 11577, 427}, {2, 4, 35023, 51}, {2, 5, 37711, 35},  {2, 6, 39205, 295}, {3, 1, 51392, 320},
    {3, 2, 64108, 83},  {3, 3, 67812, 59}, {3, 4, 71260, 130}, {3, 5, 78602, 190}, {3, 6, 84831, 168},
    {4, 1, 93169, 119}, {4, 2, 99864, 91}, {4, 3, 104275, 92}, {4, 4, 108537, 92}, {4, 5, 112060, 60},
};
}  // namespace

void catalogue_open_item(int16_t menu, int16_t item) {
  if (menu == 1 && item == 4) {
    show_credits_page();
    return;
  }
  for (const catalogue_row& row : catalogue_rows) {
    if (row.menu != menu || row.item != item) continue;
    article_position = row.position;
    article_request_count = row.lines;
    article_load(item);
    return;
  }
}
