#include "screens/crunch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/video.h"
#include "support/screen_dump.h"

namespace {
// Every cell a dot in attribute 0x07, so that the cells an image leaves alone show.
void fill_dots() {
  for (int i = 0; i < video_ram_size; i += 2) {
    video_ram[i] = '.';
    video_ram[i + 1] = 0x07;
  }
}

// The image in a block of exactly its length, so that reading past it is caught under ASan.
void decode(std::vector<uint8_t> bytes, int32_t destination = 0) {
  const auto length = static_cast<uint16_t>(bytes.size());
  screen_uncrunch(bytes.empty() ? nullptr : bytes.data(), destination, length);
}

TEST(screen_uncrunch, worked_example) {
  fill_dots();
  decode({15, 16, 65, 66, 25, 2, 24, 26, 1, 205});
  EXPECT_EQ(screen_rows(1, 1, 2, 7), "\nAB   ..\n══.....");
  EXPECT_EQ(screen_attrs(1, 1, 2, 7), "\n0F*5 07*2\n0F*2 07*5");
}

struct crunch_case {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* rows;   // rows 1-2, columns 1-6
  const char* attrs;  // the same cells
};

class screen_uncrunch_codes : public testing::TestWithParam<crunch_case> {};

TEST_P(screen_uncrunch_codes, writes) {
  const crunch_case& c = GetParam();
  fill_dots();
  decode(c.bytes);
  EXPECT_EQ(screen_rows(1, 1, 2, 6), c.rows) << c.what;
  EXPECT_EQ(screen_attrs(1, 1, 2, 6), c.attrs) << c.what;
}

const crunch_case crunch_cases[] = {
    {"length 0 writes nothing", {}, "\n......\n......", "\n07*6\n07*6"},
    {"a literal before any colour is black on black",
     {'A', 15, 'B'},
     "\nAB....\n......",
     "\n00*1 0F*1 07*4\n07*6"},
    {"28-31 are skipped", {14, 28, 'A', 29, 30, 31, 'B'}, "\nAB....\n......", "\n0E*2 07*4\n07*6"},
    {"a run of count 0 is one space", {15, 'A', 25, 0, 'B'}, "\nA B...\n......", "\n0F*3 07*3\n07*6"},
    {"code 26 places a character below 32", {15, 26, 0, 7}, "\n•.....\n......", "\n0F*1 07*5\n07*6"},
    {"two blink toggles restore the attribute",
     {15, 27, 'A', 27, 'B'},
     "\nAB....\n......",
     "\n8F*1 0F*1 07*4\n07*6"},
    {"a background keeps the blink bit", {15, 27, 20, 'A'}, "\nA.....\n......", "\nCF*1 07*5\n07*6"},
    {"a foreground keeps background and blink", {27, 17, 14, 'A'}, "\nA.....\n......", "\n9E*1 07*5\n07*6"},
    {"colours carry over a row advance",
     {12, 19, 'A', 24, 'B'},
     "\nA.....\nB.....",
     "\n3C*1 07*5\n3C*1 07*5"},
    {"row advances at the end write nothing", {15, 'A', 24, 24, 24}, "\nA.....\n......", "\n0F*1 07*5\n07*6"},
    {"a run that ends the length is written", {15, 26, 2, 'x'}, "\nxxx...\n......", "\n0F*3 07*3\n07*6"},
    {"a space run cut by the length writes nothing", {15, 'A', 25}, "\nA.....\n......", "\n0F*1 07*5\n07*6"},
    {"a character run cut by the length writes nothing",
     {15, 'A', 26, 3},
     "\nA.....\n......",
     "\n0F*1 07*5\n07*6"},
};
INSTANTIATE_TEST_SUITE_P(table, screen_uncrunch_codes, testing::ValuesIn(crunch_cases));

TEST(screen_uncrunch, long_runs_run_on_and_row_advances_go_from_the_row_start) {
  fill_dots();
  // 256 spaces cover rows 1-3 and 16 cells of row 4; the advance goes to row 2, not row 5.
  decode({15, 25, 255, 24, 'B'});
  EXPECT_EQ(screen_rows(1, 1, 5, 18),
            "\n                  \nB                 \n                  \n                ..\n"
            "..................");
  EXPECT_EQ(screen_attrs(4, 15, 5, 18), "\n0F*2 07*2\n07*4");
}

TEST(screen_uncrunch, decodes_at_any_destination_with_rows_160_bytes_apart) {
  fill_dots();
  decode({15, 'A', 24, 'B', 24, 'C'}, 8192 + 2 * video_row_bytes + 4 * 2);
  EXPECT_EQ(screen_rows(1, 1, 3, 3, 8192), "\n...\n...\n...");
  EXPECT_EQ(screen_rows(3, 5, 5, 5, 8192), "\nA\nB\nC");
}

TEST(screen_uncrunch, writes_nothing_outside_video_memory) {
  fill_dots();
  // From one row above video memory: only the second row lands, on row 1.
  decode({15, 'A', 24, 'B'}, -video_row_bytes);
  EXPECT_EQ(screen_rows(1, 1, 1, 3), "\nB..");
  // A run that starts two cells before the end of video memory writes those two cells only.
  const int32_t last_row = video_ram_size - video_row_bytes;
  decode({14, 26, 9, '#'}, video_ram_size - 4);
  EXPECT_EQ(screen_rows(1, 77, 1, 80, last_row), "\n..##");
  EXPECT_EQ(screen_attrs(1, 77, 1, 80, last_row), "\n07*2 0E*2");
  // A run that starts two cells before video memory writes its last two cells only.
  decode({14, 26, 3, '#'}, -4);
  EXPECT_EQ(screen_rows(1, 1, 1, 3), "\n##.");
  // Far beyond: nothing at all, and no fault.
  std::vector<uint8_t> before(video_ram, video_ram + video_ram_size);
  decode({15, 'A', 25, 255, 24, 'B'}, 40000);
  EXPECT_EQ(std::memcmp(before.data(), video_ram, video_ram_size), 0);
}
}  // namespace
