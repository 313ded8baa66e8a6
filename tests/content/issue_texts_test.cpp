// Labels, titles and authors of the article menus keep the lengths their screens are made for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/menu_texts.h"

namespace {

// The text lists are indexed by item number from 1, but label_lengths from 0: item n has its
// length at n - 1. The size of label_lengths is also the menu's item count for the other lists.
struct menu_texts {
  const char* const* labels;
  const char* const* titles;
  const char* const* authors;
  std::vector<size_t> label_lengths;
  size_t longest_title;
  size_t longest_author;
};

// The empty entry 0 makes the index equal the menu number; its lists are null, so loops must start
// at menu 1.
const menu_texts article_menus[5] = {
    {},
    {menu1_labels, menu1_titles, menu1_authors, {13, 16, 17, 15}, 45, 11},
    {menu2_labels, menu2_titles, menu2_authors, {32, 18, 25, 26, 19, 28}, 36, 18},
    {menu3_labels, menu3_titles, menu3_authors, {21, 21, 30, 22, 24, 26}, 38, 18},
    {menu4_labels, menu4_titles, menu4_authors, {10, 11, 26, 16, 19}, 46, 17},
};

// Texts are code page 437 bytes: one byte, one character, none of them a control code.
bool printable(const char* text) {
  // Without the cast, bytes from 128 up would be negative where char is signed and would count as
  // control codes.
  for (const char* c = text; *c; ++c)
    if (static_cast<unsigned char>(*c) < 32) return false;
  return true;
}

}  // namespace

TEST(IssueTexts, LabelsHaveTheirLengths) {
  for (int menu = 1; menu <= 4; ++menu) {
    const menu_texts& m = article_menus[menu];
    const size_t count = m.label_lengths.size();
    // A label list is an empty string, the items, another empty string and a null pointer. Entry 0
    // is why items count from 1.
    ASSERT_STREQ(m.labels[0], "") << "menu " << menu;
    for (size_t item = 1; item <= count; ++item) {
      // An ASSERT leaves the test at once, so strlen below never gets a null pointer.
      ASSERT_NE(m.labels[item], nullptr) << "menu " << menu << " item " << item;
      EXPECT_EQ(std::strlen(m.labels[item]), m.label_lengths[item - 1])
          << "menu " << menu << ": " << m.labels[item];
      EXPECT_TRUE(printable(m.labels[item])) << m.labels[item];
    }
    EXPECT_STREQ(m.labels[count + 1], "") << "menu " << menu;
    EXPECT_EQ(m.labels[count + 2], nullptr) << "menu " << menu;
  }
  EXPECT_STREQ(menu1_labels[4], "ANSI Thanks....");
}

TEST(IssueTexts, TitlesAndAuthorsKeepTheirLengths) {
  for (int menu = 1; menu <= 4; ++menu) {
    const menu_texts& m = article_menus[menu];
    const size_t count = m.label_lengths.size();
    size_t longest_title = 0;
    size_t longest_author = 0;
    for (size_t item = 1; item <= count; ++item) {
      ASSERT_NE(m.titles[item], nullptr) << "menu " << menu << " item " << item;
      EXPECT_TRUE(printable(m.titles[item])) << m.titles[item];
      // Taken before the credits page is skipped, so its title counts towards the longest of menu
      // 1.
      longest_title = std::max(longest_title, std::strlen(m.titles[item]));
      // The credits page, menu 1 item 4, has a title and no author.
      if (menu == 1 && item == 4) {
        EXPECT_EQ(m.authors[item], nullptr);
        continue;
      }
      ASSERT_NE(m.authors[item], nullptr) << "menu " << menu << " item " << item;
      EXPECT_GT(std::strlen(m.authors[item]), 0u);
      EXPECT_TRUE(printable(m.authors[item])) << m.authors[item];
      longest_author = std::max(longest_author, std::strlen(m.authors[item]));
    }
    // The longest must match exactly: a longer text fails, and so does shortening the one that
    // sets the maximum.
    EXPECT_EQ(longest_title, m.longest_title) << "menu " << menu;
    EXPECT_EQ(longest_author, m.longest_author) << "menu " << menu;
  }
}
