// F10: the article appended to Articles.Nx2, and what the user is told when that fails.
#include "reader/save.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "commands/commands.h"
#include "commands/state.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "reader/viewer.h"
#include "reader_files.h"
#include "support/screen_dump.h"

namespace {
const std::string record_head =
    "\r\n                \xFE NoCTuRNiA Issue #2 - June, 1993 \xFE\r\n"
    "\xFE Article \xFE  The Title of the Test\r\n"
    "\xFE Author  \xFE  Test Author\r\n"
    "               " +
    std::string(49, '\xC4') + "\r\n";

std::string message_row() {
  return cp437_from_utf8(screen_rows(25, 20, 25, 68).substr(1));
}

const std::string written = "Writing Article to Article Text File             ";
const std::string not_opened = "Unable to open the save file Articles.Nx2.       ";
const std::string left_as_it_was = "Unable to write the article; file left as it was.";

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

using saving = reader_files;

TEST_F(saving, f10_twice_appends_two_identical_records) {
  write_file("Articles.Nx2", "kept from before\r\n");
  press({"F10", "F10"});
  open_viewer({"first line", "", "third line"});
  const std::string record = record_head + "first line\r\n\r\nthird line\r\n";
  EXPECT_EQ(read_file("Articles.Nx2"), "kept from before\r\n" + record + record);
  EXPECT_EQ(message_row(), written);
}

TEST_F(saving, a_427_line_article_adds_432_lines) {
  const auto lines = numbered_lines(427);
  open_viewer(lines);
  article_page_down();
  const auto view = screen_rows(1, 1, 24, 80);
  command_key = key_f10;
  article_save(1);
  const std::string saved = read_file("Articles.Nx2");
  EXPECT_EQ(count_of(saved, "\n"), 432u);
  EXPECT_EQ(count_of(saved, "\r\n"), 432u);
  const std::string first_lines = "Line 0:\r\nLine 1: words\r\nLine 2: words words\r\n";
  EXPECT_EQ(saved.substr(0, record_head.size() + first_lines.size()), record_head + first_lines);
  // The view is as it was, with the text window in force and the command cleared.
  EXPECT_EQ(screen_rows(1, 1, 24, 80), view);
  EXPECT_EQ(article_top, 14);
  EXPECT_EQ(command_key, 0);
  EXPECT_EQ((std::array{con.window_top, con.window_left, con.window_bottom, con.window_right}),
            (std::array<int16_t, 4>{9, 4, 23, 74}));
}

// Targets a save cannot append to: each ends in its message on row 25 with the viewer going on
// and the target as it was, never in a hang, a killed reader or a record cut short.
struct save_target {
  const char* name;
  std::function<void()> make;  // puts the target in place of Articles.Nx2
  const std::string& message;
};

TEST_F(saving, a_target_that_cannot_take_the_record_is_left_as_it_was) {
  std::string kept;  // larger than the data file, which is written under the limit too
  for (int i = 0; i < 100; ++i) kept += "kept from before\r\n";
  rlimit unlimited{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  const save_target targets[] = {
      {"a fifo", [] { ASSERT_EQ(mkfifo("Articles.Nx2", 0644), 0); }, not_opened},
      {"a directory", [] { ASSERT_EQ(mkdir("Articles.Nx2", 0755), 0); }, not_opened},
      {"a full disk", [] { ASSERT_EQ(symlink("/dev/full", "Articles.Nx2"), 0); }, left_as_it_was},
      {"a file-size limit reached inside the record",
       [&] {
         write_file("Articles.Nx2", kept);
         rlimit limit = unlimited;
         limit.rlim_cur = kept.size() + 700;  // the record's first 512 bytes go in, not all of it
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
       },
       left_as_it_was},
  };
  for (const save_target& target : targets) {
    SCOPED_TRACE(target.name);
    target.make();
    struct stat before {};
    ASSERT_EQ(lstat("Articles.Nx2", &before), 0);
    press({"F10", "Down"});
    open_viewer(numbered_lines(30));
    setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_EQ(message_row(), target.message);
    EXPECT_EQ(article_top, 1);  // the viewer went on after the save
    struct stat after {};
    ASSERT_EQ(lstat("Articles.Nx2", &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    if (S_ISREG(after.st_mode)) {
      EXPECT_TRUE(read_file("Articles.Nx2") == kept);
    }
    std::filesystem::remove_all("Articles.Nx2");
    data_file_close();
  }
}

TEST_F(saving, an_unopenable_save_file_is_named) {
  ASSERT_EQ(mkdir("Articles.Nx2", 0755), 0);
  open_viewer(numbered_lines(30));
  const std::string left = screen_rows(25, 1, 25, 19), right = screen_rows(25, 69, 25, 80);
  article_save(1);
  EXPECT_EQ(message_row(), not_opened);
  EXPECT_EQ(screen_rows(25, 1, 25, 19), left);
  EXPECT_EQ(screen_rows(25, 69, 25, 80), right);

  // Each message reads whole over the one before it.
  rmdir("Articles.Nx2");
  article_save(1);
  EXPECT_EQ(message_row(), written);
  unlink("Articles.Nx2");
  ASSERT_EQ(symlink("/dev/full", "Articles.Nx2"), 0);
  article_save(1);
  EXPECT_EQ(message_row(), left_as_it_was);
  unlink("Articles.Nx2");
  article_save(1);
  EXPECT_EQ(message_row(), written);
  EXPECT_EQ(count_of(read_file("Articles.Nx2"), "NoCTuRNiA"), 1u);
}
}  // namespace
