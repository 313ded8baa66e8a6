// The label lists the menus are drawn from: their item counts and label lengths fix the boxes
// of the pull-down menus, and menus 5 and 6 end at column 80.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "screens/catalogue.h"

TEST(MenuLabels, ListsHaveTheirItemsAndLengths) {
  const std::vector<std::vector<size_t>> lengths = {
      {13, 16, 17, 15},  // "Program Notes" ... "ANSI Thanks...."
      {32, 18, 25, 26, 19, 28},
      {21, 21, 30, 22, 24, 26},
      {10, 11, 26, 16, 19},
      {18, 12, 18, 16, 18, 17, 19},
      {13, 12},  // "Are You Sure?", "No, Not Yet!"
  };
  const size_t left_columns[] = {1, 13, 26, 44, 58, 64};
  for (size_t menu = 0; menu < 6; ++menu) {
    SCOPED_TRACE("menu " + std::to_string(menu + 1));
    const char* const* list = menu_label_lists[menu];
    const std::vector<size_t>& want = lengths[menu];
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list[0], nullptr);
    EXPECT_STREQ(list[0], "");
    size_t longest = 0;
    for (size_t item = 1; item <= want.size(); ++item) {
      ASSERT_NE(list[item], nullptr) << "item " << item;
      EXPECT_EQ(std::strlen(list[item]), want[item - 1]) << list[item];
      longest = std::max(longest, std::strlen(list[item]));
    }
    ASSERT_NE(list[want.size() + 1], nullptr);
    EXPECT_STREQ(list[want.size() + 1], "");
    EXPECT_EQ(list[want.size() + 2], nullptr);
    // The box spans left to left + longest + 3; menus 1-4 add two shadow columns.
    const size_t right = left_columns[menu] + longest + 3 + (menu < 4 ? 2 : 0);
    if (menu >= 4) {
      EXPECT_EQ(right, 80u);
    }
    EXPECT_LE(right, 80u);
  }
}

TEST(MenuLabels, FixedLabelsReadAsTheyStand) {
  const char* menu1[] = {"Program Notes", "Editors Comments", "ANSI Art & Design", "ANSI Thanks...."};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(menu_label_lists[0][i + 1], menu1[i]);
  EXPECT_STREQ(menu_label_lists[5][1], "Are You Sure?");
  EXPECT_STREQ(menu_label_lists[5][2], "No, Not Yet!");
}
