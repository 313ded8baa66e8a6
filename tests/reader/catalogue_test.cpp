// The issue catalogue: every article item loads its lines from its place in the data file.
#include "reader/catalogue.h"

#include <cstring>

#include "commands/state.h"
#include "console/heap.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "reader_files.h"
#include "screens/catalogue.h"
#include "screens/crunch.h"
#include "tools/issue_pack/issue_pack.h"

namespace {
// The layout tool's pack_catalogue says where it puts each article: the reader must find them there.

std::string article_line(const pack_place& a, int k) {
  return "M" + std::to_string(a.menu) + " I" + std::to_string(a.item) + " L" + std::to_string(k);
}

// Each article at its position, the bytes between filled with other lines.
std::string issue_layout() {
  std::string stored;
  for (const pack_place& a : pack_catalogue) {
    std::string filler;
    while (static_cast<int32_t>(stored.size()) < a.position) {
      const int32_t left = a.position - static_cast<int32_t>(stored.size());
      const int32_t text = left >= 74 ? 70 : left == 73 ? 69 : left - 2;
      stored += text < 0 ? std::string("\n") : stored_lines({std::string(static_cast<size_t>(text), '-')});
    }
    EXPECT_EQ(static_cast<int32_t>(stored.size()), a.position);
    for (int k = 0; k < a.lines; ++k) stored += stored_lines({article_line(a, k)});
  }
  return stored;
}

using catalogue = reader_files;

TEST_F(catalogue, every_article_item_loads_its_lines) {
  install_data_file(issue_layout());
  data_file_open();
  data_file_verify();
  for (const pack_place& a : pack_catalogue) {
    SCOPED_TRACE(article_line(a, 0));
    EXPECT_THROW(catalogue_open_item(static_cast<int16_t>(a.menu), static_cast<int16_t>(a.item)),
                 headless_script_end);  // the viewer waits
    EXPECT_EQ(article_position, a.position);
    EXPECT_EQ(article_request_count, a.lines);
    ASSERT_EQ(article_line_count, a.lines);
    EXPECT_EQ(std::string(article_lines[0]), article_line(a, 0) + "\n");
    EXPECT_EQ(std::string(article_lines[a.lines - 1]), article_line(a, a.lines - 1) + "\n");
    article_free_lines();
  }
  EXPECT_EQ(heap.blocks_in_use, 0);
}

TEST_F(catalogue, items_without_an_article_row_do_nothing) {
  install_data_file(issue_layout());
  data_file_open();
  const std::vector<uint8_t> before(video_ram, video_ram + video_ram_size);
  for (auto [menu, item] :
       {std::pair{1, 0}, {1, 5}, {2, 0}, {2, 7}, {3, 7}, {3, -1}, {4, 6}, {5, 1}, {6, 1}, {0, 1}}) {
    catalogue_open_item(static_cast<int16_t>(menu), static_cast<int16_t>(item));  // no wait for input
    EXPECT_EQ(article_request_count, 0);
  }
  EXPECT_EQ(std::vector<uint8_t>(video_ram, video_ram + video_ram_size), before);
  EXPECT_EQ(heap.blocks_in_use, 0);
}

TEST_F(catalogue, menu_1_item_4_shows_the_credits_page) {
  install_data_file(issue_layout());
  data_file_open();
  EXPECT_THROW(catalogue_open_item(1, 4), headless_script_end);  // the page waits for any input
  EXPECT_EQ(article_request_count, 0);
  EXPECT_EQ(heap.blocks_in_use, 0);
  // The page on screen is the credits image as decoded.
  screen_uncrunch(image_credits.bytes, 16384, image_credits.length);
  EXPECT_EQ(std::memcmp(video_ram, video_ram + 16384, 4000), 0);
}
}  // namespace

namespace {
TEST_F(catalogue, the_shipped_data_file_holds_every_article) {
  std::filesystem::copy_file(NOCTURNIA_DATA_FILE, "data.txt");
  data_file_open();
  data_file_verify();  // with the shipped constants
  for (const pack_place& a : pack_catalogue) {
    SCOPED_TRACE(article_line(a, 0));
    EXPECT_THROW(catalogue_open_item(static_cast<int16_t>(a.menu), static_cast<int16_t>(a.item)),
                 headless_script_end);
    ASSERT_EQ(article_line_count, a.lines);
    for (int k = 0; k < a.lines; ++k) {
      const std::string line = article_lines[k];
      ASSERT_FALSE(line.empty());
      EXPECT_LE(line.size(), 71u) << "line " << k;
      EXPECT_EQ(line.find_first_of("\r\n"), line.size() - 1) << "line " << k;
    }
    article_free_lines();
  }
}
}  // namespace
