#include "reader/data_file.h"

#include <cstring>

#include "commands/screen_reset.h"
#include "commands/state.h"
#include "console/heap.h"
#include "console/output.h"
#include "console/process.h"
#include "console/stream.h"
#include "console/text.h"
#include "console/video.h"
#include "reader/viewer.h"

data_file_state data;

// Loaded lines are heap blocks: the heap's own reset releases them.
void data_file_reset() {
  if (data.data_file) stream_close(data.data_file);
  data = {};
}

namespace {
constexpr int line_read_limit = 72;  // 70 text bytes, the line feed, the terminator
constexpr uint16_t line_block_size = 80;
constexpr uint16_t progress_mark_bytes = 2000;

// Every fatal end of the reader: blank start mode, one line of text, the cursor back.
[[noreturn]] void data_file_fatal(const char* message, bool restore_break) {
  screen_reset();
  out_print(message);
  con_cursor(1);
  if (restore_break) proc_default_break();
  proc_exit(1);
}
}  // namespace

void data_file_open() {
  data.data_file = stream_open(data.file_name, "rt");
  if (!data.data_file) data_file_fatal("Unable to open data file.", false);
}

void data_file_verify() {
  const data_file_constants& k = data.constants;
  out_print("Checking validity of data file. Please Wait.\n");
  // Kept in locals while the bytes stream past: the globals take them back after the pass.
  uint16_t hash = k.hash_seed;
  uint16_t progress = 0;
  for (int16_t c; data.data_file && (c = stream_read_byte(data.data_file)) >= 0;) {
    ++progress;
    hash = static_cast<uint16_t>((uint32_t{hash} ^ static_cast<uint32_t>(c)) * k.hash_multiplier +
                                 k.hash_addend);
    if (progress == progress_mark_bytes) {
      out_print(".");
      progress = 0;
    }
  }
  data.data_file_hash = hash;
  data.progress_count = progress;
  if (data.data_file && hash == k.hash_expected) return;
  data_file_fatal("This data file is invalid. Cannot view Nocturnia.\n", true);
}

void data_file_close() {
  if (data.data_file) stream_close(data.data_file);
  data.data_file = nullptr;
}

void article_unscramble() {
  // The terminator ends the scan too: a piece without its line feed (a line cut by the end of
  // the file or longer than the limit) keeps its terminator and no stale byte behind it changes.
  // The shift in a local: each byte written could otherwise be the constant, read again.
  // Where the scan stops is found first, so the shift runs as one plain loop over the text.
  const uint8_t shift = data.constants.line_scramble_shift;
  auto* line = reinterpret_cast<uint8_t*>(data.line_buffer);
  const auto* line_feed = static_cast<const uint8_t*>(std::memchr(line, '\n', line_read_limit));
  const size_t scanned = line_feed ? static_cast<size_t>(line_feed - line) : line_read_limit;
  const size_t text = strnlen(data.line_buffer, scanned);
  for (size_t i = 0; i < text; ++i) line[i] = static_cast<uint8_t>(line[i] - shift);
}

void article_read_lines() {
  article_line_count = 0;
  article_top = 0;
  if (!data.data_file) return;
  stream_seek(data.data_file, article_position, 0);
  const int16_t wanted = article_request_count < 0                       ? 0
                         : article_request_count > article_line_capacity ? int16_t{article_line_capacity}
                                                                         : article_request_count;
  while (article_line_count < wanted) {
    // The end of the file ends the article: the viewer shows the lines that exist.
    if (!stream_read_line(data.line_buffer, line_read_limit, data.data_file)) break;
    auto* block = static_cast<char*>(heap_alloc_zeroed(line_block_size, 1));
    if (!block) {
      article_free_lines();
      data_file_fatal("Not enough memory to load the article.", false);
    }
    article_lines[article_line_count] = block;
    article_unscramble();
    text_copy(block, data.line_buffer);
    ++article_line_count;
  }
}

void article_free_lines() {
  for (int16_t i = 0; i < article_line_count; ++i) {
    heap_free(article_lines[i]);
    article_lines[i] = nullptr;
  }
  article_line_count = 0;
  article_top = 0;
}

void article_load(int16_t item) {
  article_read_lines();
  article_view(item);
  command_key = 0;
  article_free_lines();
}
