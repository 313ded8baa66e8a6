// The article data file "data.txt": scrambled text lines, checked as a whole at start-up.
#pragma once
#include <cstdint>

struct stream;

// The constants that belong to the shipped data file; made by the build together with it.
struct data_file_constants {
  uint8_t line_scramble_shift;
  uint16_t hash_seed;
  uint16_t hash_multiplier;
  uint16_t hash_addend;
  uint16_t hash_expected;
};
extern const data_file_constants shipped_data_constants;

inline constexpr int article_line_capacity = 450;

struct data_file_state {
  const char* file_name = "data.txt";  // in the current directory, as the reader looks for it
  stream* data_file = nullptr;
  char line_buffer[82] = {};
  char* article_lines[article_line_capacity] = {};
  int16_t article_line_count = 0;
  int16_t article_top = 0;
  int32_t article_position = 0;
  int16_t article_request_count = 0;
  uint16_t data_file_hash = 0;
  uint16_t progress_count = 0;
  data_file_constants constants = shipped_data_constants;  // tests may check other files
};
extern data_file_state data;
inline char* (&article_lines)[article_line_capacity] = data.article_lines;
inline int16_t& article_line_count = data.article_line_count;
inline int16_t& article_top = data.article_top;
inline int32_t& article_position = data.article_position;
inline int16_t& article_request_count = data.article_request_count;
void data_file_reset();  // closes the stream if open, frees loaded lines, start values

void data_file_open();
void data_file_verify();
void data_file_close();
void article_load(int16_t item);
void article_unscramble();
// The two halves of article_load around the viewer: seek and read the requested lines (no
// more than the file holds or the table takes), and free every loaded line.
void article_read_lines();
void article_free_lines();
