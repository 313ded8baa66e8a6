// The eleven built-in images meet their rows of the catalogue when the system's decoder puts
// them where their pages put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/video.h"
#include "screens/catalogue.h"
#include "screens/crunch.h"
#include "screens/transitions.h"
#include "support/screen_dump.h"

namespace {

// Both corners belong to the area, and rows and columns count from 1 within the image, not the
// screen.
struct rect {
  int top, left, bottom, right;
};

// What is expected of one image. canvas_rows is the number of row advances in its data, while
// first_row and last_row bound the rows in which cells are written; picture1 advances 50 times but
// writes rows 4 to 47 only. destination is a byte offset into video_ram, two bytes to a cell.
struct catalogue_row {
  const char* name;
  const screen_image& image;
  uint16_t length;
  int canvas_rows;
  int first_row;
  int last_row;
  int32_t destination;
  std::vector<rect> unwritten;  // keep what the destination held
  std::vector<rect> blank;      // blank cells only (space on black), where the system writes
  bool blink = false;
};

const std::vector<catalogue_row>& catalogue() {
  // Built on the first call and shared by the tests. The order is that in which the images are
  // stored in screen_data, which StoredOneAfterAnotherWithTheirLengths relies on, so a new image
  // belongs at its storage place.
  static const std::vector<catalogue_row> rows = {
      {"viewer_frame",
       image_viewer_frame,
       846,
       25,
       1,
       25,
       offscreen_page_start,
       {{25, 2, 25, 80}},
       {{6, 16, 7, 57}, {6, 68, 6, 70}, {9, 4, 23, 74}, {9, 78, 23, 78}}},
      {"main", image_main, 1586, 25, 1, 23, offscreen_page_start, {{11, 1, 14, 80}, {24, 1, 25, 80}}, {}},
      {"help", image_help, 1502, 25, 1, 23, offscreen_page_start, {{24, 1, 25, 80}}, {}},
      {"picture1", image_picture1, 2205, 50, 4, 47, 0, {{1, 1, 3, 80}, {48, 1, 50, 80}}, {}},
      {"picture5", image_picture5, 1532, 25, 1, 23, 0, {{24, 1, 25, 80}}, {}, true},
      {"picture4", image_picture4, 5067, 100, 1, 97, offscreen_page_start, {{98, 1, 99, 80}}, {}},
      {"picture6", image_picture6, 2324, 100, 1, 23, 0, {{24, 1, 25, 80}}, {}},
      {"picture7", image_picture7, 4929, 100, 1, 70, offscreen_page_start, {{71, 1, 71, 80}}, {}},
      {"picture2", image_picture2, 1219, 25, 3, 20, 0, {{1, 1, 2, 80}, {21, 1, 25, 80}}, {}},
      {"picture3", image_picture3, 5149, 100, 1, 96, offscreen_page_start, {}, {{96, 21, 96, 64}}},
      {"credits", image_credits, 1072, 25, 1, 23, 0, {{24, 1, 25, 80}}, {}},
  };
  return rows;
}

// What one decode did to video_ram: the cells written (found by decoding over two different
// fillings, so that a written cell can't pass for an unwritten one) and their values.
// A cell or byte index of the tests' arithmetic as a vector's index.
size_t at(int index) {
  // The index must not be negative: the cast would turn it into a huge one.
  return static_cast<size_t>(index);
}

// Cell i has its character at bytes[2 * i] and its attribute at bytes[2 * i + 1]. In cells not
// marked as written, bytes holds only the second pass's filling, so check written first.
struct decoded {
  std::vector<bool> written;  // per cell of video_ram
  std::vector<uint8_t> bytes;
};

// 0xA5 and 0x5A are complements, so the two fillings differ at every index. A byte the decoder
// writes can equal one of them but not both: at index 0 a written 0xA5 is missed in pass 0 and
// found in pass 1.
uint8_t filling(int pass, int index) {
  return static_cast<uint8_t>(pass == 0 ? 0xA5 ^ index : 0x5A ^ index);
}

decoded decode(const catalogue_row& row) {
  decoded d;
  d.written.assign(video_ram_size / 2, false);
  for (int pass = 0; pass < 2; ++pass) {
    // All of video_ram is filled, not just the image's area, so cells written outside that area
    // are found too.
    for (int i = 0; i < video_ram_size; ++i) video_ram[i] = filling(pass, i);
    screen_uncrunch(row.image.bytes, row.destination, row.image.length);
    // A cell counts as written when either of its two bytes changed in either pass; marks from the
    // first pass are kept.
    for (int c = 0; c < video_ram_size / 2; ++c)
      if (video_ram[2 * c] != filling(pass, 2 * c) || video_ram[2 * c + 1] != filling(pass, 2 * c + 1))
        d.written[at(c)] = true;
  }
  d.bytes.assign(video_ram, video_ram + video_ram_size);
  return d;
}

// Cell index of a row and column of the image, from 1.
int cell_at(const catalogue_row& row, int r, int c) {
  // Halving the destination turns bytes into cells. With destination 0, row 2, column 3 is cell 0
  // + 80 + 2 = 82.
  return row.destination / 2 + (r - 1) * 80 + (c - 1);
}

// The image's row as text, unwritten cells shown as spaces.
std::string text_of(const catalogue_row& row, const decoded& d, int r, int left = 1, int right = 80) {
  std::string text;
  for (int c = left; c <= right; ++c) {
    const int i = cell_at(row, r, c);
    text += d.written[at(i)] ? static_cast<char>(d.bytes[at(2 * i)]) : ' ';
  }
  return text;
}

const catalogue_row& row_named(const std::string& name) {
  for (const catalogue_row& row : catalogue())
    if (name == row.name) return row;
  // An unknown name ends the test with an exception, which GoogleTest reports as a failure.
  throw std::runtime_error("no image " + name);
}

}  // namespace

TEST(ScreenImages, StoredOneAfterAnotherWithTheirLengths) {
  // Walks through screen_data by the actual lengths: each image must start at the byte where the
  // one before it ends, with no gap or padding.
  const uint8_t* next = screen_data;
  for (const catalogue_row& row : catalogue()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.image.bytes, next);
    EXPECT_EQ(row.image.length, row.length);
    next += row.image.length;
  }
}

TEST(ScreenImages, KeepTheConventionsOfBuiltInImages) {
  for (const catalogue_row& row : catalogue()) {
    SCOPED_TRACE(row.name);
    const uint8_t* b = row.image.bytes;
    // Walks the codes without decoding them. Codes below 16 set the foreground, 16 to 23 the
    // background, 24 goes to the next row and 27 switches blinking. Code 25 has one operand and 26
    // has two; from 32 on a code is a character.
    bool foreground = false, background = false, colours_before_characters = true, blink = false,
         reserved = false;
    int advances = 0;
    size_t last_character = 0;
    for (size_t i = 0; i < row.image.length; ++i) {
      const uint8_t code = b[i];
      foreground |= code < 16;
      background |= code >= 16 && code < 24;
      advances += code == 24;
      blink |= code == 27;
      reserved |= code >= 28 && code < 32;
      const bool writes = code == 25 || code >= 32 || code == 26;
      // Checked at each code that writes, so an image must have set both colours before its first
      // cell and can't depend on colours left over from elsewhere.
      if (writes) colours_before_characters &= foreground && background;
      // Operands have to be skipped, or they would be taken for codes: a run count of 24 would be
      // counted as a row advance.
      if (code == 25) i += 1;
      if (code == 26) i += 2;
      if (writes) last_character = i;  // a run's operands belong to it
    }
    EXPECT_TRUE(colours_before_characters);
    // The count covers the whole canvas, including rows in which nothing is written.
    EXPECT_EQ(advances, row.canvas_rows);
    EXPECT_EQ(blink, row.blink);
    EXPECT_FALSE(reserved);
    // It ends with its row advances: nothing but codes that change no cell after the last one.
    EXPECT_EQ(b[row.image.length - 1], 24);
    for (size_t i = last_character + 1; i < row.image.length; ++i) EXPECT_LE(b[i], 24) << "byte " << i;
  }
}

TEST(ScreenImages, WriteTheirRowsAndLeaveTheirReservedAreas) {
  for (const catalogue_row& row : catalogue()) {
    SCOPED_TRACE(row.name);
    const decoded d = decode(row);
    int first = 0, last = 0;
    for (int i = 0; i < video_ram_size / 2; ++i) {
      if (!d.written[at(i)]) continue;
      const int offset = 2 * i - row.destination;
      // Stops here because a negative offset would give a wrong row below.
      ASSERT_GE(offset, 0) << "written before the destination";
      // Cells are visited in rising order, so the first written one fixes first and the latest one
      // sets last. Rows start at 1, which leaves 0 free to mean none yet. Offset 480 gives 480 /
      // 160 + 1 = row 4.
      if (first == 0) first = offset / 160 + 1;
      last = offset / 160 + 1;
    }
    EXPECT_EQ(first, row.first_row);
    EXPECT_EQ(last, row.last_row);
    for (const rect& r : row.unwritten)
      for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
          EXPECT_FALSE(d.written[at(cell_at(row, y, x))]) << y << "," << x;
    for (const rect& r : row.blank) {
      for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
          const int i = cell_at(row, y, x);
          // A blank area may have cells the image skips; only those it writes must be spaces.
          if (!d.written[at(i)]) continue;
          EXPECT_EQ(d.bytes[at(2 * i)], ' ') << y << "," << x;
          // The upper four bits hold background and blink. The foreground is left open, since a
          // space doesn't show it.
          EXPECT_EQ(d.bytes[at(2 * i + 1)] & 0xF0, 0) << y << "," << x;
        }
      }
    }
  }
}

TEST(ScreenImages, TheTallestEndsInsideVideoMemory) {
  const catalogue_row& row = row_named("picture4");
  const decoded d = decode(row);
  int highest = 0;
  for (int i = 0; i < video_ram_size / 2; ++i)
    if (d.written[at(i)]) highest = 2 * i + 1;
  // Its last written row ends the room it needs: 97 rows of 160 bytes from offscreen_page.
  EXPECT_LE(highest, 23711);
  // Row 97 covers bytes 23552 to 23711, so the highest written byte must lie in that row and not
  // in an earlier one.
  EXPECT_GT(highest, 23711 - 160);
  // Ties the literal to the constant: 8192 + 15520 - 1 = 23711. If the offscreen page moves, this
  // line shows that the limit has to move too.
  EXPECT_EQ(offscreen_page_start + 97 * 160 - 1, 23711);
}

TEST(ScreenImages, MainScreenCarriesTheMenuBar) {
  const catalogue_row& row = row_named("main");
  const decoded d = decode(row);
  // Outer columns of the six boxes on rows 8 to 10. Each label starts two columns right of its
  // box's left border, so the three arrays must change together.
  const int lefts[] = {1, 13, 26, 44, 60, 73};
  const int rights[] = {11, 24, 42, 58, 71, 80};
  const int label_columns[] = {3, 15, 28, 46, 62, 75};
  const char* labels[] = {"Credits", "Articles", "More Articles", "S/W Reviews", "Art Work", "Quit"};
  for (int m = 0; m < 6; ++m) {
    SCOPED_TRACE(labels[m]);
    EXPECT_EQ(text_of(row, d, 8, lefts[m], lefts[m]), "\xDA");  // the box corners
    EXPECT_EQ(text_of(row, d, 8, rights[m], rights[m]), "\xBF");
    EXPECT_EQ(text_of(row, d, 10, lefts[m], lefts[m]), "\xC0");
    EXPECT_EQ(text_of(row, d, 10, rights[m], rights[m]), "\xD9");
    const int length = static_cast<int>(std::strlen(labels[m]));
    EXPECT_EQ(text_of(row, d, 9, label_columns[m], label_columns[m] + length - 1), labels[m]);
    // Collects the different attributes within a label. They are sorted before the comparison
    // because only the set matters, not which letter has which tone; a third tone or a missing one
    // fails.
    std::vector<int> tones;
    for (int c = label_columns[m]; c < label_columns[m] + length; ++c) {
      const uint8_t attribute = d.bytes[at(2 * cell_at(row, 9, c) + 1)];
      if (std::find(tones.begin(), tones.end(), attribute) == tones.end()) tones.push_back(attribute);
    }
    std::sort(tones.begin(), tones.end());
    EXPECT_EQ(tones, (std::vector<int>{0x07, 0x0F}));  // light grey and white on black
  }
  EXPECT_NE(text_of(row, d, 23).find("F1"), std::string::npos);
}

TEST(ScreenImages, ViewerFrameLeavesItsFieldsWhereTheViewerWrites) {
  const catalogue_row& row = row_named("viewer_frame");
  const decoded d = decode(row);
  EXPECT_EQ(text_of(row, d, 6, 7, 14), "Article:");
  EXPECT_EQ(text_of(row, d, 7, 7, 14), "Author :");
  // text_of shows unwritten cells as spaces, so columns 68 to 70 pass whether the frame writes
  // blanks there or leaves them alone.
  EXPECT_EQ(text_of(row, d, 6, 67, 72), "[   %]");
  EXPECT_EQ(text_of(row, d, 8, 75, 75), "\xBF");
  for (int r = 9; r <= 23; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(text_of(row, d, r, 75, 75), "\xB3");       // right border
    EXPECT_EQ(text_of(row, d, r, 77, 79), "\xB3 \xB3");  // the gauge's box
    // Row 9 is left out: only from row 10 on is the border expected in column 3.
    if (r >= 10) {
      EXPECT_EQ(text_of(row, d, r, 3, 3), "\xB3");
    }
  }
  // Column 1 is the one cell of row 25 the frame writes; the catalogue lists columns 2 to 80 as
  // unwritten.
  EXPECT_TRUE(d.written[at(cell_at(row, 25, 1))]);
}

TEST(ScreenImages, HelpPageListsExactlyItsEntries) {
  struct entry {
    const char* key;
    const char* separator;
    const char* meaning;
  };
  // The separator is the line character 0xC4 in all entries but F10, which has a plain hyphen. The
  // order is that of the rows on the page.
  const std::vector<entry> left = {{"Left/Right", "\xC4", "Select Menu/Topic"},
                                   {"Enter", "\xC4", "Select Article"},
                                   {"F1", "\xC4", "This Screen"},
                                   {"Escape", "\xC4", "Main Menu/Exit to DOS"},
                                   {"Left Rodent", "\xC4", "Select Topic/Area"},
                                   {"Right Rodent", "\xC4", "Main Menu"}};
  const std::vector<entry> right = {
      {"Up/Down", "\xC4", "Scroll One Character"},   {"Page Up/Down", "\xC4", "Scroll One Screen"},
      {"Home/End", "\xC4", "Top/Bottom of Article"}, {"Escape", "\xC4", "Quit to Menu"},
      {"F10", "-", "Save Article to File"},          {"Up/Down", "\xC4", "Scroll Article/ANSi"},
      {"Right Rodent", "\xC4", "Quit to Menu"}};
  const catalogue_row& row = row_named("help");
  const decoded d = decode(row);
  // Leading and trailing spaces go as well, so the comparison doesn't depend on how the page
  // aligns its columns.
  auto words = [](std::string text) {  // runs of spaces as one
    std::string out;
    for (char c : text)
      if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  };
  const struct {
    int left, right;
    const std::vector<entry>& entries;
  } boxes[] = {{2, 37, left}, {41, 79, right}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(box.left);
    std::vector<std::string> lines;  // the box's rows, without its border
    for (int r = 12; r <= 22; ++r) lines.push_back(words(text_of(row, d, r, box.left, box.right)));
    // Index of the next expected entry. Within this loop it hides the function at(), which can't
    // be called here.
    size_t at = 0;
    size_t entry_lines = 0;
    std::vector<std::string> headings;
    for (const std::string& line : lines) {
      // Counts the lines that look like entries without regard to the expected list, so an extra
      // entry on the page is noticed even when all expected ones are found.
      if (line.find(" \xC4 ") != std::string::npos || line.find(" - ") != std::string::npos) ++entry_lines;
      if (line.find("Keyboard Commands") != std::string::npos) headings.push_back("Keyboard Commands");
      if (line.find("Mouse Controls") != std::string::npos) headings.push_back("Mouse Controls");
      if (at < box.entries.size()) {
        const entry& e = box.entries[at];
        // Moves on only when the next expected entry turns up, so an entry that is missing or out
        // of order holds the index back and the count below fails.
        if (line == std::string(e.key) + " " + e.separator + " " + e.meaning) ++at;
      }
    }
    EXPECT_EQ(at, box.entries.size()) << "entries found in order";
    EXPECT_EQ(entry_lines, box.entries.size()) << "and no others";
    EXPECT_EQ(headings, (std::vector<std::string>{"Keyboard Commands", "Mouse Controls"}));
  }
  EXPECT_NE(text_of(row, d, 9, 8, 32).find("HELP"), std::string::npos);
  EXPECT_NE(text_of(row, d, 9, 47, 73).find("HELP"), std::string::npos);
}
