// Feeds arbitrary stored bytes through the text-mode reader: bytes, lines and seeks.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static const std::string path = "/tmp/nocturnia-fuzz-stream-" + std::to_string(::getpid());
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes, 1, size, f);
    std::fclose(f);
  }
  stream* s = stream_open(path.c_str(), "rt");
  if (!s) return 0;
  size_t delivered = 0;
  while (stream_read_byte(s) >= 0) ++delivered;
  if (delivered > size) __builtin_trap();  // the translation never adds bytes
  char line[82];
  for (int32_t at = 0; at < static_cast<int32_t>(size); at += 97) {
    stream_seek(s, at, 0);
    while (stream_read_line(line, 72, s))
      if (std::string(line).size() > 71) __builtin_trap();
  }
  stream_close(s);
  return 0;
}
