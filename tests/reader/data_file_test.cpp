// The data file: its check at start-up, the fatal ends, and loading an article's lines.
#include "reader/data_file.h"

#include <sys/stat.h>

#include <cstring>

#include "console/backend_headless.h"
#include "console/heap.h"
#include "console/process.h"
#include "console/video.h"
#include "reader_files.h"
#include "support/reset.h"
#include "support/screen_dump.h"

namespace {
// screen_rows puts a line feed before each row, as blank_rows does too; dropping the first
// character leaves just the row's 80 columns.
std::string row_text(int row) {
  return screen_rows(row, 1, row, 80).substr(1);
}
// The text must not exceed 80 characters: the subtraction is unsigned and would wrap to a huge
// count instead of going negative.
std::string padded(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}
std::string blank_rows(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "\n" + std::string(80, ' ');
  return out;
}

// Runs the check; the exit status if it ended the run, else -1.
int verify_status() {
  try {
    data_file_verify();
  } catch (const test_exit& e) {
    return e.status;
  }
  // -1 cannot be mistaken for a fatal end, which the tests here expect with status 1.
  return -1;
}

using data_file_check = reader_files;
using article_loading = reader_files;

// Ties the helper check_hash to a hand-worked value, since constants_for takes the expected hash
// of the other data files from it. Traced: 7 ^ 65 = 70, 70 * 33 + 1 = 2311, 2311 ^ 66 = 2373, 2373
// * 33 + 1 = 78310, and 78310 - 65536 = 12774.
TEST(data_file_hash, follows_the_rolling_hash_over_delivered_bytes) {
  // (((7 ^ 'A') * 33 + 1) ^ 'B') * 33 + 1, low 16 bits, worked out by hand.
  EXPECT_EQ(check_hash("AB", {0, 7, 33, 1, 0}), 12774);
}

TEST_F(data_file_check, keeps_the_low_16_bits_with_the_largest_constants) {
  // (0xFFFF ^ 'A') * 0xFFFF + 0xFFFF = 0xFFBE * 0xFFFF + 0xFFFF, which is 65 in 16 bits.
  write_file("data.txt", "A");
  // The expected hash is written out rather than taken from constants_for, so this does not lean
  // on check_hash. The product, about 4.29 billion, is too large for a signed 32-bit integer, so
  // the arithmetic has to be unsigned.
  data.constants = {0, 0xFFFF, 0xFFFF, 0xFFFF, 65};
  data_file_open();
  EXPECT_EQ(verify_status(), -1);
}

TEST_F(data_file_check, marks_every_2000th_delivered_byte) {
  struct row {
    int lines;  // of "abc" and CR LF: four delivered bytes from five stored
    const char* tail;
    const char* marks;
  };
  // The rows sit on both sides of each mark: 499 * 4 + 3 = 1999 bytes give none, 500 * 4 = 2000
  // give one, 3999 still one, 4000 two and 4001 still two. The 499 lines take up 2498 stored
  // bytes, so counting those instead of the delivered ones would show a mark too early.
  for (const row& r : {row{0, "", ""}, row{499, "abc", ""}, row{500, "", "."}, row{999, "abc", "."},
                       row{1000, "", ".."}, row{1000, "a", ".."}}) {
    SCOPED_TRACE(r.lines);
    reset_all_areas();
    std::string stored;
    for (int i = 0; i < r.lines; ++i) stored += "abc\r\n";
    stored += r.tail;
    install_data_file(stored);
    data_file_open();
    EXPECT_EQ(verify_status(), -1);
    EXPECT_EQ(row_text(1), padded("Checking validity of data file. Please Wait."));
    EXPECT_EQ(row_text(2), padded(r.marks));
    data_file_close();
  }
}

TEST_F(data_file_check, empty_file_passes_only_when_seed_is_expected) {
  install_data_file("");
  data_file_open();
  EXPECT_EQ(verify_status(), -1);
  data_file_close();
  // With no bytes to hash the result is the seed itself, which is what constants_for expected
  // above; one more than the seed can therefore not match.
  data.constants.hash_expected = static_cast<uint16_t>(data.constants.hash_seed + 1);
  data_file_open();
  EXPECT_EQ(verify_status(), 1);
}

TEST_F(data_file_check, hashes_what_the_text_mode_read_delivers) {
  const std::string lf = stored_lines({"one", "two", "", "three"}, "\n");
  const std::string crlf = stored_lines({"one", "two", "", "three"}, "\r\n");
  // install_data_file derives the constants from the bytes it is given, while write_file replaces
  // data.txt alone. The second text is thus judged by the hash of the first.
  install_data_file(lf);
  write_file("data.txt", crlf);  // CR before LF is not hashed: same constants pass
  data_file_open();
  EXPECT_EQ(verify_status(), -1);
  data_file_close();

  // Both files agree up to the Ctrl-Z, where the text-mode read ends, so their different tails
  // must not affect the hash.
  install_data_file(crlf + "\x1A" + "anything after");
  write_file("data.txt", crlf + "\x1A" + "something else entirely\r\n");
  data_file_open();
  EXPECT_EQ(verify_status(), -1);
  data_file_close();

  install_data_file(lf);
  write_file("data.txt", "one\rtwo\n");  // a lone CR is a byte like any other
  data_file_open();
  EXPECT_EQ(verify_status(), 1);
}

TEST_F(data_file_check, bad_file_ends_the_run_on_the_blank_screen) {
  const std::string good = stored_lines(numbered_lines(200));
  std::string flipped = good;
  flipped[1234] = static_cast<char>(flipped[1234] ^ 0x04);
  struct row {
    const char* name;
    std::string bytes;
  };
  for (const row& r : {row{"flipped", flipped}, row{"truncated", good.substr(0, good.size() - 7)},
                       row{"empty", ""}, row{"oversized", good + good}, row{"directory", ""}}) {
    SCOPED_TRACE(r.name);
    reset_all_areas();
    proc_ignore_break();
    data.constants = constants_for(good);
    // The row before leaves a file of this name, and mkdir would fail on it.
    std::filesystem::remove_all("data.txt");
    if (std::string(r.name) == "directory")
      mkdir("data.txt", 0755);
    else
      write_file("data.txt", r.bytes);
    // Leaves a hidden cursor, a text colour and text in the middle of the screen, so that the
    // checks below can tell whether the fatal end cleared the screen and brought the cursor back.
    con_cursor(0);
    con_set_text_color(3);
    con_set_position(10, 10);
    con_out_text("left over");
    try {
      data_file_open();
    } catch (const test_exit& e) {
      // An unreadable file may already fail to open: that is its fatal end.
      EXPECT_EQ(e.status, 1);
      EXPECT_EQ(row_text(1), padded("Unable to open data file."));
      continue;
    }
    EXPECT_EQ(verify_status(), 1);
    EXPECT_EQ(row_text(1), padded("This data file is invalid. Cannot view Nocturnia."));
    EXPECT_EQ(screen_rows(2, 1, 25, 80), blank_rows(24));
    EXPECT_EQ(screen_char(10, 10), ' ');
    EXPECT_TRUE(con.cursor_visible);
    EXPECT_FALSE(process.break_ignored);
    // The screen was cleared before the verdict, so the marks can be found only in the headless
    // message log. There the first one follows the line feed after the waiting text.
    if (r.bytes.size() >= 2000) {
      EXPECT_NE(headless.messages.find("Wait.\n."), std::string::npos);  // marks before the verdict
    }
    data_file_close();
  }
}

TEST_F(data_file_check, missing_file_ends_the_run_at_once) {
  con_cursor(0);
  con_out_text("something on screen");
  try {
    data_file_open();
    FAIL() << "the run went on";
  } catch (const test_exit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(row_text(1), padded("Unable to open data file."));
  EXPECT_EQ(screen_rows(2, 1, 25, 80), blank_rows(24));
  EXPECT_TRUE(con.cursor_visible);
  // The log also keeps text that has since been cleared, so this shows that the check was not even
  // announced.
  EXPECT_EQ(headless.messages.find("Checking"), std::string::npos);
}

// Copies the lines, so the result stays usable after article_free_lines.
std::vector<std::string> loaded_lines() {
  std::vector<std::string> out;
  for (int i = 0; i < article_line_count; ++i) out.emplace_back(article_lines[i]);
  return out;
}

TEST_F(article_loading, decodes_lines_into_zero_filled_blocks) {
  const std::string seventy(70, 'x');
  install_data_file(stored_lines({"before"}) + stored_lines({"", seventy, "Hello, reader"}, "\r\n") +
                    stored_lines({"plain line end", "after"}, "\n"));
  data_file_open();
  EXPECT_EQ(verify_status(), -1);
  article_position = 8;  // "before" and its CR LF
  // One line fewer than the file holds from that position, so "after" must stay unread.
  article_request_count = 4;
  article_read_lines();
  EXPECT_EQ(loaded_lines(),
            (std::vector<std::string>{"\n", seventy + "\n", "Hello, reader\n", "plain line end\n"}));
  EXPECT_EQ(article_top, 0);
  // Looks from each line's terminator to byte 79 for anything other than zero. Remains of the 70
  // x's behind the shorter "Hello, reader" would show up here.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(std::string(article_lines[i], 80).find_first_not_of('\0', std::strlen(article_lines[i])),
              std::string::npos);
  EXPECT_EQ(heap.blocks_in_use, 4);

  // Every load seeks to its position: the same lines again, after the check's pass as after a load.
  article_free_lines();
  EXPECT_EQ(heap.blocks_in_use, 0);
  EXPECT_EQ(article_lines[0], nullptr);
  article_read_lines();
  EXPECT_EQ(loaded_lines()[2], "Hello, reader\n");
}

TEST_F(article_loading, stops_at_the_end_of_the_file) {
  // The last line has no line end and is shorter than the one before it.
  install_data_file(stored_lines({"a rather longer line of text", "short"}) + stored_lines({"end"}, ""));
  data_file_open();
  // More than the three lines in the file, so the end of the file has to stop the load, not the
  // count.
  article_request_count = 10;
  article_read_lines();
  EXPECT_EQ(loaded_lines(), (std::vector<std::string>{"a rather longer line of text\n", "short\n", "end"}));
  EXPECT_EQ(article_lines[3], nullptr);

  article_position = 100000;  // past the end: nothing to show
  article_read_lines();
  EXPECT_EQ(article_line_count, 0);
}

TEST_F(article_loading, never_goes_beyond_the_line_table) {
  install_data_file(stored_lines(numbered_lines(460)));
  data_file_open();
  article_request_count = 500;
  article_read_lines();
  EXPECT_EQ(article_line_count, article_line_capacity);
  EXPECT_EQ(std::string(article_lines[449]), "Line 449: words words words words words words words words\n");
}

TEST_F(article_loading, ends_the_run_when_a_line_block_cannot_be_allocated) {
  install_data_file(stored_lines(numbered_lines(20)));
  data_file_open();
  article_request_count = 20;
  // Makes an allocation fail partway through the 20 lines, when earlier blocks are already held.
  // The count of 0 at the end shows that they are released before the run ends.
  heap.fail_after = 5;
  try {
    article_read_lines();
    FAIL() << "the load went on";
  } catch (const test_exit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(row_text(1), padded("Not enough memory to load the article."));
  EXPECT_TRUE(con.cursor_visible);
  EXPECT_EQ(heap.blocks_in_use, 0);
}

TEST(article_unscramble, shifts_back_up_to_the_line_feed) {
  // Subtracting 0xF0 wraps in a byte: 0x31 becomes 0x41, 0x10 becomes 0x20 and 0x50 becomes 0x60.
  // The 0x61 behind the line feed must stay as it is.
  data.constants.line_scramble_shift = 0xF0;
  const char stored[] = {'\x31', '\x10', '\x50', '\n', '\x61', '\0'};
  std::copy(std::begin(stored), std::end(stored), data.line_buffer);
  article_unscramble();
  // The explicit length of 6 brings the bytes after the line feed and the final NUL into the
  // comparison.
  EXPECT_EQ(std::string(data.line_buffer, 6), std::string("\x41\x20\x60\n\x61\0", 6));
}
}  // namespace
