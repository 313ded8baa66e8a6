// Feeds arbitrary stored bytes through the text-mode reader: bytes, lines and seeks.
#include <unistd.h>

#include <algorithm>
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
  std::string delivered;
  for (int c; (c = stream_read_byte(s)) >= 0;) delivered += static_cast<char>(c);
  if (delivered.size() > size) __builtin_trap();  // the translation never adds bytes
  char line[82];
  // Lines deliver the very bytes the single-byte read does (a NUL ends what a line shows).
  stream_seek(s, 0, 0);
  std::string by_lines;
  while (stream_read_line(line, 72, s)) by_lines += line;
  std::string shown;
  for (size_t at = 0; at < delivered.size();) {
    const size_t line_feed = delivered.find('\n', at);
    const size_t line_end = line_feed == std::string::npos ? delivered.size() : line_feed + 1;
    const size_t piece_end = std::min({line_end, at + 71, delivered.size()});
    shown += delivered.substr(at, piece_end - at).c_str();
    at = piece_end;
  }
  if (by_lines != shown) __builtin_trap();
  for (int32_t at = 0; at < static_cast<int32_t>(size); at += 97) {
    stream_seek(s, at, 0);
    while (stream_read_line(line, 72, s))
      if (std::string(line).size() > 71) __builtin_trap();
  }
  stream_close(s);
  return 0;
}
