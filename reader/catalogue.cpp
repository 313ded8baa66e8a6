/*
 * Opens a chosen menu item as the credits page or as an article found in catalogue_rows; an item
 * without a row does nothing.
 */
#include "reader/catalogue.h"

#include "reader/data_file.h"
#include "screens/pages.h"

void catalogue_open_item(int16_t menu, int16_t item) {
  if (menu == 1 && item == 4) {
    show_credits_page();
    return;
  }
  for (const catalogue_row& row : catalogue_rows) {
    if (row.menu != menu || row.item != item) continue;
    // article_load takes the position and line count from these globals, so both are set first.
    article_position = row.position;
    article_request_count = row.lines;
    article_load(item);
    return;
  }
}
