// Filling the title and author tables for the menu about to open.
#include "reader/names.h"

#include "commands/state.h"
#include "content/issue_texts.h"

names_state names;

void names_reset() {
  names = {};
}

namespace {
struct names_of_menu {
  int titles;   // entries 1 to titles are set
  int authors;  // entries 1 to authors are set
};
// The credits page (menu 1 item 4) and the pictures and quit items have titles only.
constexpr names_of_menu menu_names[7] = {{0, 0}, {4, 3}, {6, 6}, {6, 6}, {5, 5}, {7, 0}, {2, 0}};

const char* text_or_empty(const char* text) {
  return text ? text : "";
}
}  // namespace

// Entries a menu does not set keep what the previous fill left; nothing reads them.
void catalogue_fill_names() {
  if (menu_bar_index < 1 || menu_bar_index > 6) return;
  const names_of_menu& n = menu_names[menu_bar_index];
  for (int i = 1; i <= n.titles; ++i) article_titles[i] = text_or_empty(content_titles[menu_bar_index][i]);
  for (int i = 1; i <= n.authors; ++i) article_authors[i] = text_or_empty(content_authors[menu_bar_index][i]);
}
