// Title and author of every item of the menu on screen.
#pragma once

struct names_state {
  const char* article_titles[10] = {"", "", "", "", "", "", "", "", "", ""};
  const char* article_authors[10] = {"", "", "", "", "", "", "", "", "", ""};
};
extern names_state names;
inline const char* (&article_titles)[10] = names.article_titles;  // entries 1 to 9 used
inline const char* (&article_authors)[10] = names.article_authors;
void names_reset();

void catalogue_fill_names();
