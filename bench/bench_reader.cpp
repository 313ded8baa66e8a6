// The reader's file work against plain reads of the same bytes: the start-up check over the
// shipped data file, and the load of the longest article (menu 2 item 3, 427 lines).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bench/bench_timing.h"
#include "console/process.h"
#include "reader/catalogue.h"
#include "reader/data_file.h"

namespace {
// The article with the most lines, from the catalogue.
const catalogue_row& longest_article() {
  const catalogue_row* longest = &catalogue_rows[0];
  for (const catalogue_row& row : catalogue_rows)
    if (row.lines > longest->lines) longest = &row;
  return *longest;
}
const int32_t longest_position = longest_article().position;
const int16_t longest_lines = longest_article().lines;

volatile unsigned sink = 0;

// The plain reads touch every byte once, as the reader's loops do.
unsigned sum_of(const unsigned char* bytes, ssize_t n) {
  unsigned sum = 0;
  for (ssize_t i = 0; i < n; ++i) sum += bytes[i];
  return sum;
}

// read(2) in blocks of 512 bytes, the size of the stream's buffer.
void plain_read_whole_file() {
  const int fd = ::open("data.txt", O_RDONLY);
  unsigned char block[512];
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) sink = sink + sum_of(block, n);
  ::close(fd);
}

// The same through stdio and its larger buffer.
void stdio_read_whole_file() {
  FILE* f = std::fopen("data.txt", "rb");
  unsigned char block[512];
  for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;)
    sink = sink + sum_of(block, static_cast<ssize_t>(n));
  std::fclose(f);
}

// The article's stored bytes from its position, on a file kept open as the data file is.
void plain_read_longest_article(int fd, int32_t bytes) {
  ::lseek(fd, longest_position, SEEK_SET);
  unsigned char block[512];
  for (ssize_t n; bytes > 0 && (n = ::read(fd, block, sizeof block)) > 0; bytes -= static_cast<int32_t>(n))
    sink = sink + sum_of(block, n);
}

void stdio_read_longest_article(FILE* f) {
  std::fseek(f, longest_position, SEEK_SET);
  char line[82];
  for (int i = 0; i < longest_lines && std::fgets(line, 72, f); ++i)
    sink = sink + static_cast<unsigned char>(line[0]);
}

[[noreturn]] void report_exit(int status) {
  std::printf("the shipped data file failed its check (status %d)\n", status);
  std::exit(1);
}

void print_row(const char* what, double reader_us, double plain_us, double stdio_us) {
  std::printf(
      "%s\n  reader %8.1f us | plain read(2) of 512 bytes %8.1f us, ratio %5.2f (goal within 2x)"
      " | stdio %8.1f us, ratio %5.2f\n",
      what, reader_us, plain_us, reader_us / plain_us, stdio_us, reader_us / stdio_us);
}
}  // namespace

int main() {
  const std::filesystem::path file = NOCTURNIA_DATA_FILE;
  std::filesystem::current_path(file.parent_path());
  process.exit_hook = report_exit;
  std::printf("data file %s: %ju bytes\n", file.c_str(),
              static_cast<uintmax_t>(std::filesystem::file_size("data.txt")));

  const double check = microseconds_per_call([] {
    data_file_open();
    data_file_verify();
    data_file_close();
  });
  print_row("validity check (open, every byte through the stream, close)", check,
            microseconds_per_call(plain_read_whole_file), microseconds_per_call(stdio_read_whole_file));

  data_file_open();
  article_position = longest_position;
  article_request_count = longest_lines;
  article_read_lines();
  const int16_t loaded = article_line_count;
  int32_t stored_bytes = 0;  // each line as stored: its text and CR LF
  for (int i = 0; i < loaded; ++i) stored_bytes += static_cast<int32_t>(std::strlen(article_lines[i])) + 1;
  article_free_lines();
  if (loaded != longest_lines) {
    std::printf("longest article: %d of %d lines in the shipped data file; load not measured\n", loaded,
                longest_lines);
    return 0;
  }
  const double load = microseconds_per_call([] {
    article_read_lines();
    article_free_lines();
  });
  data_file_close();
  const int fd = ::open("data.txt", O_RDONLY);
  const double plain =
      microseconds_per_call([fd, stored_bytes] { plain_read_longest_article(fd, stored_bytes); });
  ::close(fd);
  FILE* f = std::fopen("data.txt", "rb");
  const double stdio = microseconds_per_call([f] { stdio_read_longest_article(f); });
  std::fclose(f);
  std::printf("longest article: %d lines, %d bytes as stored\n", loaded, stored_bytes);
  print_row("article load (seek, lines unscrambled into blocks, blocks freed)", load, plain, stdio);
  return 0;
}
