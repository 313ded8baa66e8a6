// Any data file, any article position and count, any keys: the check ends or passes, the
// loader keeps to the line table, the viewer keeps to its bounds, and every block comes back.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands/commands.h"
#include "commands/state.h"
#include "console/backend_headless.h"
#include "console/heap.h"
#include "console/input.h"
#include "console/process.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "reader/viewer.h"
#include "support/system_reset.h"

namespace {
struct fuzz_exit {};
[[noreturn]] void throw_exit(int) {
  throw fuzz_exit{};
}

void check(bool ok) {
  if (!ok) std::abort();
}

constexpr const char* fuzz_keys[] = {"Up",  "Down", "PgUp", "PgDn",  "Home",
                                     "End", "F10",  "Left", "Enter", "x"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const bool in_own_directory = [] {
    char name[] = "/tmp/nocturnia-fuzz-reader-XXXXXX";
    return mkdtemp(name) && chdir(name) == 0;
  }();
  if (!in_own_directory || size < 8) return 0;

  system_reset();
  process.exit_hook = throw_exit;
  std::remove("Articles.Nx2");

  // Eight bytes steer the run, the rest is the data file.
  const uint8_t shift = bytes[0];
  const int32_t position = (bytes[1] << 8 | bytes[2]) % static_cast<int32_t>(size);
  const auto count = static_cast<int16_t>(bytes[3] * 2);
  if (FILE* f = std::fopen("data.txt", "wb")) {
    std::fwrite(bytes + 8, 1, size - 8, f);
    std::fclose(f);
  }
  data.constants = {shift, 1, 3, 5, 7};
  try {
    data_file_open();
    data_file_verify();
  } catch (const fuzz_exit&) {
    // an invalid file ends the run: the stream stays open for the load below all the same
  }
  if (!data.data_file) return 0;

  for (int i = 4; i < 8; ++i) {
    headless_keys({fuzz_keys[bytes[i] % std::size(fuzz_keys)]});
    headless_wait(1);
  }
  if (bytes[7] & 0x80) headless_keys({"Esc"});
  article_position = position;
  article_request_count = count;
  try {
    article_load(1);
    check(heap.blocks_in_use == 0 && article_line_count == 0);
  } catch (const headless_script_end&) {
    check(article_line_count <= article_line_capacity && article_line_count <= count);
    check(article_top >= 0 && (article_top == 0 || article_top <= article_line_count - viewer_rows));
    for (int i = 0; i < article_line_count; ++i) check(std::string(article_lines[i]).size() <= 72);
    check(heap.blocks_in_use == article_line_count);
    article_free_lines();
    check(heap.blocks_in_use == 0);
  }
  return 0;
}
