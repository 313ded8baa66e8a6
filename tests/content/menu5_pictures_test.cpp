// The seven pictures of menu 5 as their .ANS sources and as the menu names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/menu_texts.h"

namespace {

std::vector<uint8_t> read_art(const std::string& name) {
  std::ifstream in(std::string(NOCTURNIA_SOURCE_DIR) + "/content/art/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string field(const std::vector<uint8_t>& record, size_t at, size_t size) {
  std::string text(record.begin() + static_cast<std::ptrdiff_t>(at),
                   record.begin() + static_cast<std::ptrdiff_t>(at + size));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

unsigned word(const std::vector<uint8_t>& record, size_t at) {
  return static_cast<unsigned>(record[at]) | static_cast<unsigned>(record[at + 1]) << 8;
}

}  // namespace

// An artist opens these files in the scene's editors and viewers: each keeps its SAUCE record
// (the date, 80 columns, an ANSi file) after the Ctrl-Z that ends the art.
TEST(Menu5Pictures, AnsFilesCarryTheirSauceRecord) {
  for (int n = 1; n <= 7; ++n) {
    const std::string name = "picture" + std::to_string(n) + ".ans";
    SCOPED_TRACE(name);
    const std::vector<uint8_t> file = read_art(name);
    ASSERT_GT(file.size(), 129u);
    const std::vector<uint8_t> sauce(file.end() - 128, file.end());
    EXPECT_EQ(field(sauce, 0, 7), "SAUCE00");
    EXPECT_FALSE(field(sauce, 7, 35).empty()) << "title";
    EXPECT_FALSE(field(sauce, 42, 20).empty()) << "author";
    EXPECT_EQ(field(sauce, 62, 20), "Tallowmark");
    EXPECT_EQ(field(sauce, 82, 8), "19930601");
    const size_t art = file.size() - 129;
    EXPECT_EQ(file[art], 0x1A) << "Ctrl-Z before the record";
    EXPECT_EQ(sauce[90] | (sauce[91] << 8) | (sauce[92] << 16) | (sauce[93] << 24), static_cast<int>(art));
    EXPECT_EQ(sauce[94], 1) << "character data";
    EXPECT_EQ(sauce[95], 1) << "ANSi";
    EXPECT_EQ(word(sauce, 96), 80u) << "columns";
    EXPECT_EQ(std::count(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(art), 0x1A), 0);
  }
}

// The captions are centred on the status line, which has room for 43 characters; the longest
// uses all of it. Pictures have no authors.
TEST(Menu5Pictures, CaptionsFitTheStatusLine) {
  size_t longest = 0;
  for (int item = 1; item <= 7; ++item) {
    ASSERT_NE(menu5_titles[item], nullptr) << item;
    const size_t length = std::strlen(menu5_titles[item]);
    EXPECT_GT(length, 0u) << item;
    EXPECT_LE(length, 43u) << menu5_titles[item];
    longest = std::max(longest, length);
    EXPECT_EQ(menu5_authors[item], nullptr) << item;
  }
  EXPECT_EQ(longest, 43u);
  EXPECT_EQ(menu5_titles[8], nullptr);
}
