/*
 * Checks how choosing a menu fills the shared tables of article titles and authors.
 * catalogue_fill_names reads menu_bar_index, so each test sets that first. The fill overwrites
 * just the entries its menu has and leaves the others alone, so results depend on the menus filled
 * before, unless names_reset comes in between.
 */
#include "reader/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "commands/state.h"
#include "content/issue_texts.h"

namespace {
// Titles and authors set per menu, and the longest of each that the screens have room for.
struct menu_names {
  int16_t menu;
  int titles, authors;
  size_t longest_title, longest_author;
};
constexpr menu_names menus[] = {{1, 4, 3, 45, 11}, {2, 6, 6, 36, 18}, {3, 6, 6, 38, 18},
                                {4, 5, 5, 46, 17}, {5, 7, 0, 43, 0},  {6, 2, 0, 19, 0}};

TEST(catalogue_fill_names, sets_the_entries_of_each_menu_from_the_issue_texts) {
  for (const auto& m : menus) {
    // Without the reset, entries of the menu before would remain and the checks for empty strings
    // would fail.
    names_reset();
    menu_bar_index = m.menu;
    catalogue_fill_names();
    size_t title = 0, author = 0;
    for (int i = 1; i <= 9; ++i) {
      if (i <= m.titles) {
        // A null on both sides would pass the comparison below, and strlen must not be given one.
        // That comparison is of addresses: the entry has to point at the issue text itself.
        ASSERT_NE(content_titles[m.menu][i], nullptr) << m.menu << "/" << i;
        EXPECT_EQ(article_titles[i], content_titles[m.menu][i]) << m.menu << "/" << i;
        title = std::max(title, std::strlen(article_titles[i]));
      } else {
        EXPECT_STREQ(article_titles[i], "") << "menu " << m.menu << " leaves title " << i;
      }
      if (i <= m.authors) {
        ASSERT_NE(content_authors[m.menu][i], nullptr) << m.menu << "/" << i;
        EXPECT_EQ(article_authors[i], content_authors[m.menu][i]) << m.menu << "/" << i;
        author = std::max(author, std::strlen(article_authors[i]));
      } else {
        EXPECT_STREQ(article_authors[i], "") << "menu " << m.menu << " leaves author " << i;
      }
    }
    EXPECT_LE(title, m.longest_title) << "menu " << m.menu;
    EXPECT_LE(author, m.longest_author) << "menu " << m.menu;
  }
}

// The order of the menus matters, as each step looks for something an earlier one left: author 6
// from menu 2, title 3 from menu 5.
TEST(catalogue_fill_names, keeps_what_a_menu_does_not_set) {
  menu_bar_index = 2;
  catalogue_fill_names();
  const char* author6 = article_authors[6];
  menu_bar_index = 5;
  catalogue_fill_names();
  EXPECT_EQ(article_authors[6], author6) << "pictures have no authors";
  EXPECT_EQ(article_titles[7], content_titles[5][7]);
  menu_bar_index = 6;
  catalogue_fill_names();
  EXPECT_STREQ(article_titles[1], "Quit: Are you Sure?");
  EXPECT_STREQ(article_titles[2], "Quit: Are you Sure?");
  EXPECT_EQ(article_titles[3], content_titles[5][3]);
  // Menu 7 sets no title 1, so the one from menu 6 stays.
  menu_bar_index = 7;
  catalogue_fill_names();
  EXPECT_STREQ(article_titles[1], "Quit: Are you Sure?");
}
}  // namespace
