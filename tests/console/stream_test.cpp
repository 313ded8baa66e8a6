// Text-mode streams: the exact input translation, lines, seeks, appends and failures.
#include "console/stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/process.h"
#include "support/reset.h"

namespace {

namespace fs = std::filesystem;

// Writes exact bytes to a file in a temporary directory of the test's own, reads them through a
// stream and compares, or writes through a stream and looks at the stored bytes untranslated.
// Reading in "rt" mode turns a carriage return and line feed into one line feed and ends at 0x1A;
// appending in "at" mode stores each line feed as the pair. The other tests cover block edges,
// seeks, errors that show only when buffered bytes are written out, and streams still open at exit
// or reset.
class Streams : public testing::Test {
 protected:
  void SetUp() override {
    // A fresh directory: one named by the process id could hold what a killed run left.
    std::string name = (fs::temp_directory_path() / "nocturnia-streams-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the string's own writable buffer, and dir_
    // can be set only afterwards.
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file(const std::string& bytes, const char* name = "in.txt") {
    const std::string path = (dir_ / name).string();
    // The temporary ofstream is closed at the end of this statement, so the bytes are in the file
    // before a test opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::vector<int> read_all(stream* s) {
    std::vector<int> out;
    for (int c; (c = stream_read_byte(s)) != -1;) out.push_back(c);
    return out;
  }
  fs::path dir_;
};

TEST_F(Streams, TextModeInputTranslation) {
  struct Case {
    std::string stored;
    std::vector<int> delivered;
  };
  // A carriage return is dropped only directly before a line feed: alone or last it is delivered,
  // and of two in a row only the second goes. The literal with 0x1A is split because B would
  // otherwise be read as another hex digit, and the one with a zero byte needs its length given.
  const Case cases[] = {
      {"A\r\nB", {0x41, 0x0A, 0x42}},
      {"A\rB", {0x41, 0x0D, 0x42}},
      {"A\r", {0x41, 0x0D}},
      {std::string("A\x1a"
                   "B"),
       {0x41}},
      {std::string("A\0B", 3), {0x41, 0x00, 0x42}},
      {"\r\r\n", {0x0D, 0x0A}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stored));
    stream* s = stream_open(file(c.stored).c_str(), "rt");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(read_all(s), c.delivered);
    EXPECT_EQ(stream_read_byte(s), -1);  // and it stays at the end
    stream_close(s);
  }
}

TEST_F(Streams, CarriageReturnLineFeedAcrossBufferLoads) {
  // At 511 and 1023 the carriage return is the last byte of a 512-byte block and the line feed the
  // first of the next; 510 and 512 keep the pair together on either side of the edge.
  for (int at : {510, 511, 512, 1023}) {
    SCOPED_TRACE(at);
    std::string bytes(static_cast<size_t>(at), 'x');
    bytes += "\r\nZ";
    stream* s = stream_open(file(bytes).c_str(), "rt");
    const std::vector<int> got = read_all(s);
    // The pair counts once: for 511, 514 stored bytes come out as 513.
    ASSERT_EQ(got.size(), static_cast<size_t>(at) + 2);
    EXPECT_EQ(got[static_cast<size_t>(at)], 0x0A);
    EXPECT_EQ(got.back(), 'Z');
    // Read again as lines, in pieces of up to 71 bytes: the same bytes, in the same order.
    stream_seek(s, 0, 0);
    std::vector<int> by_lines;
    char line[82];
    while (stream_read_line(line, 72, s))
      for (const char* p = line; *p; ++p) by_lines.push_back(static_cast<uint8_t>(*p));
    EXPECT_EQ(by_lines, got);
    stream_close(s);
  }
}

TEST_F(Streams, SeekClearsTheEndAndCountsStoredBytes) {
  stream* s = stream_open(file(std::string("A\x1a"
                                           "B"))
                              .c_str(),
                          "rt");
  read_all(s);
  // Offset 2 is the B behind the 0x1A, which reading alone never reaches; the seek must also lift
  // the end state.
  EXPECT_EQ(stream_seek(s, 2, 0), 0);
  EXPECT_EQ(stream_read_byte(s), 0x42);

  stream* t = stream_open(file("one\r\ntwo\r\n", "lines.txt").c_str(), "rt");
  read_all(t);
  // "one" and its line end take five bytes in the file but only four as delivered, so 5 finds
  // "two" only if stored bytes are counted.
  EXPECT_EQ(stream_seek(t, 5, 0), 0);
  char line[82];
  ASSERT_NE(stream_read_line(line, 72, t), nullptr);
  EXPECT_STREQ(line, "two\n");
  EXPECT_EQ(stream_seek(t, 500, 0), 0);  // beyond the end: accepted, then at the end
  EXPECT_EQ(stream_read_byte(t), -1);
  // Only 0, 1 and 2 are valid origins for a seek.
  EXPECT_EQ(stream_seek(t, 0, 3), -1);
  EXPECT_EQ(stream_seek(nullptr, 0, 0), -1);
  stream_close(s);
  stream_close(t);
}

TEST_F(Streams, LinesComeInPiecesOfSeventyOne) {
  stream* s = stream_open(file(std::string(100, 'm') + "\r\n").c_str(), "rt");
  char line[82];
  // The size of 72 includes the closing zero, so a piece holds at most 71 characters: 100 letters
  // come as 71, then 29 with the line feed.
  ASSERT_NE(stream_read_line(line, 72, s), nullptr);
  EXPECT_EQ(std::string(line), std::string(71, 'm'));
  ASSERT_NE(stream_read_line(line, 72, s), nullptr);
  EXPECT_EQ(std::string(line), std::string(29, 'm') + "\n");
  // At the end of the file the call returns null and leaves the caller's buffer as it was.
  std::snprintf(line, sizeof line, "previous");
  EXPECT_EQ(stream_read_line(line, 72, s), nullptr);
  EXPECT_STREQ(line, "previous");
  EXPECT_EQ(stream_read_line(line, 0, s), nullptr);
  stream_close(s);

  stream* t = stream_open(file("tail", "tail.txt").c_str(), "rt");
  ASSERT_NE(stream_read_line(line, 72, t), nullptr);
  EXPECT_STREQ(line, "tail");
  stream_close(t);
}

TEST_F(Streams, AppendWritesLineFeedsAsCarriageReturnLineFeed) {
  const std::string path = (dir_ / "Articles.Nx2").string();
  stream* s = stream_open(path.c_str(), "at");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(stream_write_text("\nA\n", s), 0);
  EXPECT_EQ(stream_close(s), 0);
  EXPECT_EQ(contents(path), "\r\nA\r\n");
  // Opening again adds behind the earlier text, and a written 0x1A is stored like any other byte.
  s = stream_open(path.c_str(), "at");
  stream_write_text(std::string(600, 'b').c_str(), s);  // more than one buffer
  stream_write_text("\x1a", s);
  EXPECT_EQ(stream_close(s), 0);
  EXPECT_EQ(contents(path), "\r\nA\r\n" + std::string(600, 'b') + "\x1a");
}

TEST_F(Streams, FailuresAreReported) {
  EXPECT_EQ(stream_open((dir_ / "missing").c_str(), "rt"), nullptr);
  EXPECT_EQ(stream_open(dir_.c_str(), "rt"), nullptr);
  // Nothing without an end is read as a text file: a pipe (no waiting for a writer) or a device.
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(stream_open(pipe.c_str(), "rt"), nullptr);
  EXPECT_EQ(stream_open("/dev/zero", "rt"), nullptr);
  EXPECT_EQ(stream_open((dir_ / "no" / "such" / "dir").c_str(), "at"), nullptr);

  const fs::path full = dir_ / "full.txt";
  // Every write to /dev/full fails for lack of space, while opening it succeeds, so the link gives
  // a file that fails only when bytes are really written.
  fs::create_symlink("/dev/full", full);
  stream* s = stream_open(full.c_str(), "at");
  ASSERT_NE(s, nullptr);
  // 1000 bytes do not fit in the buffer, so a write fails during this call; the error then sticks,
  // and both the next write and the close report it.
  stream_write_text(std::string(1000, 'x').c_str(), s);
  EXPECT_EQ(stream_write_text("more", s), -1);
  EXPECT_EQ(stream_close(s), -1);

  stream* small = stream_open(full.c_str(), "at");
  EXPECT_EQ(stream_write_text("short", small), 0);  // still in the buffer
  // The five bytes first leave the buffer here, so the close is the only call that can report the
  // failure.
  EXPECT_EQ(stream_close(small), -1);
}

TEST_F(Streams, ProcessExitKeepsWhatWasWritten) {
  const std::string path = (dir_ / "kept.txt").string();
  stream* s = stream_open(path.c_str(), "at");
  stream_write_text("written before the end\n", s);
  EXPECT_THROW(proc_exit(0), test_exit);
  // Read before stream_close, so the text can have reached the file only through proc_exit.
  EXPECT_EQ(contents(path), "written before the end\r\n");
  stream_close(s);
}

// A test that ends with streams open leaves nothing behind: the reset closes their files and
// writes nothing of what was pending.
TEST_F(Streams, ResetClosesEveryStreamLeftOpen) {
  const std::string path = (dir_ / "left.txt").string();
  stream* in = stream_open(file("abc").c_str(), "rt");
  stream* out = stream_open(path.c_str(), "at");
  ASSERT_TRUE(in && out);
  // Noted before the reset, because the streams are no longer open to be asked afterwards.
  const int fds[] = {in->fd, out->fd};
  stream_write_text("pending\n", out);
  streams_reset();
  // F_GETFD fails with -1 on a descriptor that is not open, which makes it a test for closed
  // files.
  for (const int fd : fds) EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "fd " << fd << " still open";
  EXPECT_EQ(contents(path), "");
  EXPECT_EQ(stream_close(in), -1) << "the reset forgot it";
}

}  // namespace
