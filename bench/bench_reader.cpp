// The reader's file work against plain reads of the same bytes: the start-up check over the
// shipped data file, and the load of the longest article (menu 2 item 3, 427 lines).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "console/process.h"
#include "reader/data_file.h"

namespace {
constexpr int32_t longest_position = 11577;
constexpr int16_t longest_lines = 427;

// The fastest of several timed runs, each repeated until it lasts long enough to measure.
double microseconds_per_call(const std::function<void()>& work) {
  double best = 1e300;
  for (int run = 0; run < 7; ++run) {
    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double, std::micro> spent{};
    do {
      work();
      ++calls;
      spent = std::chrono::steady_clock::now() - start;
    } while (spent.count() < 50000);
    best = std::min(best, spent.count() / calls);
  }
  return best;
}

volatile unsigned sink = 0;

void plain_read_whole_file() {
  FILE* f = std::fopen("data.txt", "rb");
  if (!f) return;
  unsigned char block[512];
  unsigned sum = 0;
  for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;)
    for (size_t i = 0; i < n; ++i) sum += block[i];
  std::fclose(f);
  sink = sink + sum;
}

// Like the loader, on a file kept open: seek, then the lines one by one.
void plain_read_longest_article(FILE* f) {
  std::fseek(f, longest_position, SEEK_SET);
  char line[82];
  for (int i = 0; i < longest_lines && std::fgets(line, 72, f); ++i)
    sink = sink + static_cast<unsigned char>(line[0]);
}

[[noreturn]] void report_exit(int status) {
  std::printf("the shipped data file failed its check (status %d)\n", status);
  std::exit(1);
}

void print_row(const char* what, double reader_us, double plain_us) {
  std::printf("%-44s %10.1f us   plain read %10.1f us   ratio %5.2f (goal within 2x)\n", what, reader_us,
              plain_us, reader_us / plain_us);
}
}  // namespace

int main() {
  const std::filesystem::path file = NOCTURNIA_DATA_FILE;
  std::filesystem::current_path(file.parent_path());
  process.exit_hook = report_exit;
  const auto size = std::filesystem::file_size("data.txt");
  std::printf("data file %s: %ju bytes\n", file.c_str(), static_cast<uintmax_t>(size));

  const double check = microseconds_per_call([] {
    data_file_open();
    data_file_verify();
    data_file_close();
  });
  print_row("validity check (open, whole file, close)", check, microseconds_per_call(plain_read_whole_file));

  data_file_open();
  article_position = longest_position;
  article_request_count = longest_lines;
  article_read_lines();
  const int16_t loaded = article_line_count;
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
  FILE* f = std::fopen("data.txt", "rb");
  const double plain = microseconds_per_call([f] { plain_read_longest_article(f); });
  std::fclose(f);
  print_row("load of the 427-line article (seek, read, free)", load, plain);
  return 0;
}
