// The art pipeline's tool: reading .ANS, crunching, and the faults it refuses.
#include "screens/crunch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ans_reader.h"
#include "console/video.h"
#include "cruncher.h"
#include "screens/catalogue.h"

namespace {

art_image read_ans(const std::string& text) {
  return ans_read(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "test.ans");
}

crunch_layout layout_of(size_t length, int canvas_rows, int first_row, int last_row,
                        std::vector<crunch_rect> reserved = {}, bool blink_allowed = false) {
  crunch_layout layout;
  layout.name = "test.ans";
  layout.length = length;
  layout.canvas_rows = canvas_rows;
  layout.first_row = first_row;
  layout.last_row = last_row;
  layout.reserved = std::move(reserved);
  layout.blink_allowed = blink_allowed;
  return layout;
}

std::vector<uint8_t> bytes_of(std::initializer_list<int> values) {
  return {values.begin(), values.end()};
}

// The art written as a line of text per row, from column 1.
std::string row_text(const art_image& art, int row, int columns) {
  std::string text;
  for (int c = 0; c < columns; ++c) text += static_cast<char>(art.rows[row - 1][c].character);
  return text;
}

TEST(AnsReader, ColoursCursorMovesAndWrap) {
  const art_image art = read_ans(
      "\x1b[0;1;31mA\x1b[22mB\x1b[5;44mC\x1b[0m"  // light red, red, blinking red on blue
      "\x1b[3;10HX\x1b[2DY\x1b[AZ\x1b[sQ\x1b[3BW\x1b[uR"
      "\r\n\r\n\r\n\r\n\r\n"
      "\x1b[7;1H\x1b[32;47m" +
      std::string(81, '#') + "\x1b[30;41m\x1b[K");
  EXPECT_EQ(art.rows[0][0], (art_cell{'A', 0x0C}));
  EXPECT_EQ(art.rows[0][1], (art_cell{'B', 0x04}));
  EXPECT_EQ(art.rows[0][2], (art_cell{'C', 0x94}));
  EXPECT_EQ(row_text(art, 3, 12), "        YX  ");
  EXPECT_EQ(row_text(art, 2, 12), "         ZR ");  // R over Q: back where the position was saved
  EXPECT_EQ(art.rows[4][11].character, 'W');
  EXPECT_EQ(art.rows[6][79], (art_cell{'#', 0x72}));  // green on light grey
  EXPECT_EQ(art.rows[7][0], (art_cell{'#', 0x72}));   // the 81st wrapped to the next row
  EXPECT_EQ(art.rows[7][1], (art_cell{' ', 0x40}));   // erased to the end in black on red
  EXPECT_EQ(art.rows[7][79], (art_cell{' ', 0x40}));
}

TEST(AnsReader, StopsAtCtrlZAndSkipsSauce) {
  std::string sauce(128, ' ');
  sauce.replace(0, 7, "SAUCE00");
  sauce[104] = 1;  // one comment line
  std::string comment = "COMNT" + std::string(64, 'c');
  const std::string with_end =
      "ab\x1a"
      "cd" +
      comment + sauce;
  EXPECT_EQ(ans_data_length(reinterpret_cast<const uint8_t*>(with_end.data()), with_end.size()), 2u);
  const std::string without_end = "ab" + comment + sauce;
  EXPECT_EQ(ans_data_length(reinterpret_cast<const uint8_t*>(without_end.data()), without_end.size()), 2u);
  const art_image art = read_ans(without_end);
  ASSERT_EQ(art.rows.size(), 1u);
  EXPECT_EQ(row_text(art, 1, 3), "ab ");
}

TEST(AnsReader, RefusesArtBelowItsLastRow) {
  EXPECT_THROW(read_ans("\x1b[999B\r\n\r\nx"), crunch_error);
  EXPECT_NO_THROW(read_ans("\x1b[999Bx"));
}

// Decodes crunched bytes with the system's decoder into 80-column rows; cells it leaves alone
// come out as {0, 0}, found by decoding over two different fillings.
art_rows decode(const uint8_t* bytes, size_t length, int rows) {
  art_rows out(static_cast<size_t>(rows));
  for (const art_cell filling : {art_cell{'.', 0x07}, art_cell{0, 0xA5}}) {
    for (int i = 0; i < video_ram_size; i += 2) {
      video_ram[i] = filling.character;
      video_ram[i + 1] = filling.attribute;
    }
    screen_uncrunch(bytes, 0, static_cast<uint16_t>(length));
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < 80; ++c) {
        const art_cell got{video_ram[r * 160 + 2 * c], video_ram[r * 160 + 2 * c + 1]};
        if (filling.character == '.') out[r][c] = got == filling ? art_cell{0, 0} : got;
        if (got != filling) out[r][c] = got;  // a written cell differs from one filling at least
      }
    }
  }
  return out;
}

art_rows decode(const std::vector<uint8_t>& bytes, int rows) {
  return decode(bytes.data(), bytes.size(), rows);
}

// The screen shows the art: cells left unwritten are blank in the art, and a space's
// foreground, which never shows, is free.
void expect_screen_shows(const art_rows& screen, const art_image& art) {
  const art_row blank{};
  for (int r = 0; r < static_cast<int>(screen.size()); ++r) {
    const art_row& want = r < static_cast<int>(art.rows.size()) ? art.rows[r] : blank;
    for (int c = 0; c < 80; ++c) {
      SCOPED_TRACE("row " + std::to_string(r + 1) + " column " + std::to_string(c + 1));
      const art_cell got = screen[r][c];
      if (got == art_cell{0, 0}) {
        ASSERT_TRUE(art_blank(want[c]));
      } else if (want[c].character == ' ') {
        ASSERT_EQ(got.character, ' ');
        ASSERT_EQ(got.attribute & 0xF0, want[c].attribute & 0xF0);
      } else {
        ASSERT_EQ(got, want[c]);
      }
    }
  }
}

TEST(Cruncher, RoundTripGivesBackTheCells) {
  std::string ans = "\x1b[0;1;37;41m NOCTURNIA \x1b[0;31m\xdb\xdb\xdb\xdb\xdb\xdb\x1b[1m\xb2\xb1\xb0\r\n";
  ans += "\x1b[2;5H\x1b[34m" + std::string(300, '\xc4') + "\x1b[0m    \x1b[47m   \x1b[40m  \r\n";
  ans += "\x1b[5;1H\x1b[36;44m" + std::string(80, ' ');  // a full row of blue
  ans += "\x1b[7;40H\x1b[5;33mblink\x1b[25m \x1b[37m\x01\x02\x02 \xf9\xfa";
  const art_image art = read_ans(ans);
  const crunch_layout layout = layout_of(0, 25, 1, 7, {}, true);
  size_t art_length = 0;
  const std::vector<uint8_t> bytes = crunch_image(art, layout, &art_length);
  EXPECT_EQ(art_length, bytes.size());
  EXPECT_LT(bytes.size(), 200u);  // runs: 300 lines and 80 spaces take a few bytes each
  expect_screen_shows(decode(bytes, 30), art);
  // The conventions of every built-in image: colours first, row advances last, no 28-31.
  EXPECT_LT(bytes[0], 16);
  EXPECT_GE(bytes[1], 16);
  EXPECT_LT(bytes[1], 24);
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 18, bytes.end()), std::vector<uint8_t>(18, 24));
  EXPECT_EQ(crunch_decode(bytes, layout.name).row_advances, 25);
}

TEST(Cruncher, FillsToTheExactLengthWithCodesThatChangeNothing) {
  const art_image art = read_ans("\x1b[1;33;44m" + std::string(200, 'x') + "\x1b[0;32mend");
  crunch_layout layout = layout_of(0, 25, 1, 3);
  size_t art_length = 0;
  const std::vector<uint8_t> natural = crunch_image(art, layout, &art_length);
  layout.length = art_length + 1;  // within 5% of 21 or more bytes
  const std::vector<uint8_t> filled = crunch_image(art, layout);
  ASSERT_EQ(filled.size(), layout.length);
  EXPECT_EQ(decode(filled, 25), decode(natural, 25));
  EXPECT_EQ(crunch_decode(filled, layout.name).row_advances, 25);
}

struct fault_case {
  const char* what;
  std::string ans;                // art to crunch, or
  std::vector<uint8_t> crunched;  // crunched bytes to check when ans is empty
  crunch_layout layout;
  const char* message;
};

TEST(Cruncher, RefusesFaultsNamingTheFile) {
  const std::string wide = "\x1b[31mA\x1b[32mB";
  std::string alternating;
  for (int i = 0; i < 40; ++i) alternating += "\x1b[31mA\x1b[32mB";
  std::string tall;
  for (int r = 0; r < 450; ++r) tall += alternating;
  const std::vector<fault_case> cases = {
      {"over its length",
       std::string(5, 'x') + wide + wide,
       {},
       layout_of(10, 25, 1, 1),
       "over its length of 10 by"},
      {"filling 5% or more", "x", {}, layout_of(100, 25, 1, 1), "the art is too thin"},
      {"a row past column 80", "", bytes_of({7, 16, 26, 80, 'x', 24}), layout_of(0, 1, 1, 1),
       "row 1 goes past column 80"},
      {"art below its rows", "a\r\n\r\nb", {}, layout_of(0, 25, 1, 2), "row 3 has art, but only rows 1-2"},
      {"art above its rows", "a\r\nb", {}, layout_of(0, 25, 2, 2), "row 1 has art, but only rows 2-2"},
      {"a crunched row outside", "", bytes_of({7, 16, 24, 'x', 24}), layout_of(0, 2, 1, 1),
       "row 2 written, but only rows 1-1"},
      {"last row not written",
       "a",
       {},
       layout_of(0, 25, 1, 2),
       "writes rows 1-1, the catalogue says rows 1-2"},
      {"art in a reserved area",
       "\x1b[2;2Hx",
       {},
       layout_of(0, 25, 2, 2, {{2, 1, 3, 3}}),
       "the reserved area at rows 2-3, columns 1-3 has art at row 2, column 2"},
      {"a row across a reserved area",
       "\x1b[2;5Hx",
       {},
       layout_of(0, 25, 2, 2, {{2, 1, 3, 3}}),
       "row 2 has art at column 5, so it writes across the reserved area at rows 2-3, columns 1-3"},
      {"a crunched reserved area written", "", bytes_of({7, 16, 'a', 24, 'x', 24}),
       layout_of(0, 2, 1, 2, {{2, 1, 2, 1}}),
       "the reserved area at rows 2-2, columns 1-1 is written at row 2, column 1"},
      {"art in a blank area",
       "\x1b[2;2Hx",
       {},
       layout_of(0, 25, 2, 2, {{2, 1, 2, 3, true}}),
       "the blank area at rows 2-2, columns 1-3 has art at row 2, column 2"},
      {"blink where it is not allowed", "\x1b[5mx", {}, layout_of(0, 25, 1, 1), "blink at row 1, column 1"},
      {"a blink toggle", "", bytes_of({7, 16, 27, 'x', 24}), layout_of(0, 1, 1, 1), "blink toggle at byte 2"},
      {"codes 28-31", "", bytes_of({7, 16, 'x', 30, 24}), layout_of(0, 1, 1, 1), "code 30 at byte 3"},
      {"a character before the colours", "", bytes_of({7, 'x', 16, 24}), layout_of(0, 1, 1, 1),
       "a character at byte 1 before the foreground and background"},
      {"row advances short of the canvas", "", bytes_of({7, 16, 'x', 24}), layout_of(0, 25, 1, 1),
       "1 row advances, the canvas has 25 rows"},
      {"a run cut short", "", bytes_of({7, 16, 'x', 24, 26, 3}), layout_of(0, 1, 1, 1),
       "run code at byte 4 without its operands"},
      {"a length over 65,535", "x", {}, layout_of(70000, 25, 1, 1), "more than 65,535"},
      {"art over 65,535 bytes", tall, {}, layout_of(0, 500, 1, 450), "bytes, more than 65,535"},
  };
  for (fault_case c : cases) {
    SCOPED_TRACE(c.what);
    c.layout.name = "content/art/bad.ans";
    try {
      if (!c.ans.empty()) {
        crunch_image(read_ans(c.ans), c.layout);
      } else {
        crunch_check(c.crunched, c.layout);
      }
      ADD_FAILURE() << "accepted";
    } catch (const crunch_error& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("content/art/bad.ans: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
}

}  // namespace

// Each .ANS shows in a viewer, or typed on a DOS screen of the image's rows, what the program
// shows of that image: the screen does not scroll (no line feed after the last row, no full
// row followed by CR LF), and the SAUCE record gives no more rows than the image has.
TEST(Cruncher, BuiltInImagesShowTheirArtFilesAsViewersDo) {
  const struct {
    const char* name;
    const screen_image& image;
    int rows;
  } images[] = {{"viewer_frame", image_viewer_frame, 25},
                {"main", image_main, 25},
                {"help", image_help, 25},
                {"picture1", image_picture1, 50},
                {"picture5", image_picture5, 25},
                {"picture4", image_picture4, 100},
                {"picture6", image_picture6, 25},
                {"picture7", image_picture7, 100},
                {"picture2", image_picture2, 25},
                {"picture3", image_picture3, 100},
                {"credits", image_credits, 25}};
  for (const auto& image : images) {
    SCOPED_TRACE(image.name);
    const std::string path = std::string(NOCTURNIA_SOURCE_DIR) + "/content/art/" + image.name + ".ans";
    const std::vector<uint8_t> file = file_read(path);
    expect_screen_shows(decode(image.image.bytes, image.image.length, image.rows),
                        ans_read(file.data(), file.size(), path, image.rows));
    ASSERT_GE(file.size(), 128u);
    const uint8_t* sauce = file.data() + file.size() - 128;
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(sauce), 5), "SAUCE");
    EXPECT_EQ(sauce[96] | sauce[97] << 8, 80);
    EXPECT_LE(sauce[98] | sauce[99] << 8, image.rows);
  }
}

TEST(AnsReader, AScreenOfFixedRowsScrollsAtItsBottom) {
  const std::string three_rows = "a\r\nb\r\nc";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {three_rows, "abc"},
      {three_rows + "\r\n", "bc "},                  // a line feed on the last row
      {"a\r\nb\r\n" + std::string(80, 'c'), "bc "},  // column 80 of the last row written
      {std::string(80, 'a') + "\r\nb", "a b"},       // CR LF after a full row: a blank row
      {"a\x1b[9B\rb", "a b"},                        // a move down stops at the bottom
  };
  for (const auto& [ans, columns] : cases) {
    SCOPED_TRACE(ans);
    const art_image art = ans_read(reinterpret_cast<const uint8_t*>(ans.data()), ans.size(), "t.ans", 3);
    std::string first_column;
    for (int r = 0; r < 3; ++r)
      first_column +=
          r < static_cast<int>(art.rows.size()) ? static_cast<char>(art.rows[r][0].character) : ' ';
    EXPECT_EQ(first_column, columns);
  }
}
