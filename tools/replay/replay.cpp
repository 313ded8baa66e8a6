// nocturnia_replay: runs the reader without a terminal on a list of keys and prints the screen
// it ends on, as text and, with --attrs, as attribute runs; with --png, also as the VGA showed
// it (blinking cells lit, or with --blink-off in their dark phase). It reads data.txt from the
// current directory like the reader does, or the file --data names.
//
//   nocturnia_replay [--data FILE] [--attrs] [--rows 25|50] [--png FILE [--blink-off]] KEY...
//   KEY: Esc Enter F1 F10 Home Up PgUp Left Right End Down PgDn Space Tab Backspace, a letter
//        or digit, click-left, click-right, mouse-up, mouse-down, mouse-left, mouse-right.
#include <cstdio>
#include <cstring>
#include <string>

#include "console/backend_headless.h"
#include "console/cp437.h"
#include "console/input.h"
#include "console/keys.h"
#include "console/process.h"
#include "console/video.h"
#include "png_file.h"
#include "reader/data_file.h"
#include "shell/entry.h"
#include "support/system_reset.h"

namespace {

struct ended {
  int status;
};
[[noreturn]] void exit_hook(int status) {
  throw ended{status};
}

bool add_event(const char* name) {
  struct mouse_word {
    const char* name;
    int dx, dy;
  };
  static const mouse_word moves[] = {
      {"mouse-up", 0, -1}, {"mouse-down", 0, 1}, {"mouse-left", -1, 0}, {"mouse-right", 1, 0}};
  if (std::strcmp(name, "click-left") == 0) return headless_click(1), true;
  if (std::strcmp(name, "click-right") == 0) return headless_click(2), true;
  for (const auto& m : moves)
    if (std::strcmp(name, m.name) == 0) return headless_motion(m.dx, m.dy), true;
  const uint16_t key = key_word_of_name(name);
  if (key == 0) return false;
  headless_key(static_cast<uint8_t>(key >> 8), static_cast<uint8_t>(key & 0xFF));
  return true;
}

void print_screen(bool attrs) {
  for (int r = 0; r < con.rows; ++r) {
    std::string line;
    for (int c = 0; c < 80; ++c) {
      char bytes[3];
      line.append(bytes, static_cast<size_t>(cp437_utf8(video_ram[(r * 80 + c) * 2], bytes)));
    }
    std::printf("%s\n", line.c_str());
  }
  if (!attrs) return;
  for (int r = 0; r < con.rows; ++r) {
    for (int c = 0; c < 80;) {
      const uint8_t a = video_ram[(r * 80 + c) * 2 + 1];
      int n = 1;
      while (c + n < 80 && video_ram[(r * 80 + c + n) * 2 + 1] == a) ++n;
      std::printf("%s%02X*%d", c ? " " : "", a, n);
      c += n;
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  system_reset();
  headless.stdout_is_console = true;
  input_set_mouse(2);
  process.exit_hook = exit_hook;
  bool attrs = false;
  const char* png = nullptr;
  bool blink_visible = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--attrs") == 0) {
      attrs = true;
    } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      data.file_name = argv[++i];
    } else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
      png = argv[++i];
    } else if (std::strcmp(argv[i], "--blink-off") == 0) {
      blink_visible = false;
    } else if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc) {
      headless.max_rows = static_cast<int16_t>(std::atoi(argv[++i]));
    } else if (!add_event(argv[i])) {
      std::fprintf(stderr, "nocturnia_replay: unknown key '%s'\n", argv[i]);
      return 2;
    }
  }
  int status = 0;
  try {
    status = program_run();
    std::printf("-- the program quit with status %d\n", status);
  } catch (const headless_script_end&) {
    std::printf("-- the keys ran out; the screen waits for input:\n");
  } catch (const ended& e) {
    status = e.status;
    std::printf("-- the program ended with status %d\n", status);
  }
  print_screen(attrs);
  std::string error;
  const bool written = !png || png_write_screen(png, blink_visible, error);
  system_reset();  // what a run stopped part-way still holds (a menu's saved cells, streams) given back
  if (!written) {
    std::fprintf(stderr, "nocturnia_replay: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
