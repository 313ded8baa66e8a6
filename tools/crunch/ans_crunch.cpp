// ans_crunch: crunches one .ANS file for the screen decoder, to the catalogue row of its image.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ans_reader.h"
#include "cruncher.h"

namespace {

const char usage[] =
    "usage: ans_crunch [options] INPUT.ans OUTPUT\n"
    "  --length N          exact length in bytes, filled up to it (default: the art's own length)\n"
    "  --rows N            canvas rows, the row advances of the image (default 25)\n"
    "  --written A-B       the rows written: A and B written, none outside (default 1-25)\n"
    "  --reserve T,L,B,R   a rectangle the image must not write (may be repeated)\n"
    "  --blank T,L,B,R     a rectangle the image may write only blank (space on black)\n"
    "  --blink             allow the blink bit\n"
    "  --check             INPUT is crunched already: only check it against the options\n"
    "  --quiet             print nothing when all is well\n";

[[noreturn]] void bad_usage(const std::string& what) {
  std::fprintf(stderr, "ans_crunch: %s\n%s", what.c_str(), usage);
  std::exit(2);
}

// The whole text must be a number: "12x" stops at x and is refused, and an empty text has no
// digits. A value too big for long comes back as its limit and fails the range test.
int number(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 65535)
    bad_usage(std::string("not a number: ") + text);
  return static_cast<int>(value);
}

crunch_rect rectangle(const char* text, bool blank_allowed) {
  crunch_rect r;
  char tail = 0;
  // The trailing %c matches only if something follows the fourth number, so "1,1,5,80x" counts
  // five conversions and is refused. The bottom row is not compared with the canvas, because
  // --rows may come later on the command line.
  if (std::sscanf(text, "%d,%d,%d,%d%c", &r.top, &r.left, &r.bottom, &r.right, &tail) != 4 || r.top < 1 ||
      r.left < 1 || r.bottom < r.top || r.right < r.left || r.right > art_columns)
    bad_usage(std::string("not a rectangle top,left,bottom,right: ") + text);
  r.blank_allowed = blank_allowed;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  crunch_layout layout;
  bool check_only = false;
  bool quiet = false;
  std::string files[2];
  int file_count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but stands last matches none of the value branches and is
    // reported as unexpected.
    const bool has_value = i + 1 < argc;
    if (arg == "--length" && has_value) {
      layout.length = static_cast<size_t>(number(argv[++i]));
    } else if (arg == "--rows" && has_value) {
      layout.canvas_rows = number(argv[++i]);
    } else if (arg == "--written" && has_value) {
      char tail = 0;
      // The numbers go straight into the layout; a bad range ends the program, so a half-filled
      // one is not used. The index moves on here, so argv[i] in the message is the value itself.
      if (std::sscanf(argv[++i], "%d-%d%c", &layout.first_row, &layout.last_row, &tail) != 2 ||
          layout.first_row < 1 || layout.last_row < layout.first_row)
        bad_usage(std::string("not a row range A-B: ") + argv[i]);
    } else if (arg == "--reserve" && has_value) {
      layout.reserved.push_back(rectangle(argv[++i], false));
    } else if (arg == "--blank" && has_value) {
      layout.reserved.push_back(rectangle(argv[++i], true));
    } else if (arg == "--blink") {
      layout.blink_allowed = true;
    } else if (arg == "--check") {
      check_only = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg.starts_with("--") || file_count == 2) {
      bad_usage("unexpected argument: " + arg);
    } else {
      files[file_count++] = arg;
    }
  }
  if (file_count != (check_only ? 1 : 2))
    bad_usage("give the input file and, unless --check, the output file");
  layout.name = files[0];
  try {
    const std::vector<uint8_t> input = file_read(files[0]);
    // Checking returns before the crunching and writes no file.
    if (check_only) {
      crunch_check(input, layout);
      if (!quiet) std::printf("%s: %zu bytes, as asked\n", files[0].c_str(), input.size());
      return 0;
    }
    // crunch_image reports here how much of its result is art; the rest is filling.
    size_t art_length = 0;
    const std::vector<uint8_t> bytes =
        crunch_image(ans_read(input.data(), input.size(), files[0]), layout, &art_length);
    file_write(files[1], bytes);
    if (!quiet) {
      // Both sizes are unsigned, so this relies on the art being no longer than the result. With
      // 3000 bytes of art in 4000, the filling is 1000 bytes, or 25.0%.
      const size_t filling = bytes.size() - art_length;
      std::printf("%s: %zu bytes of art", files[0].c_str(), art_length);
      if (layout.length != 0)
        std::printf(", %zu bytes of filling (%.1f%%) to %zu", filling,
                    100.0 * static_cast<double>(filling) / static_cast<double>(bytes.size()), bytes.size());
      std::printf("\n");
    }
    return 0;
  } catch (const crunch_error& e) {
    std::fprintf(stderr, "ans_crunch: %s\n", e.what());
    // Removes the output even if an earlier run made it, so a later step cannot pick up a stale
    // image after a failure. A check names no output file, so there is nothing to remove.
    if (!check_only) std::remove(files[1].c_str());
    return 1;
  }
}
