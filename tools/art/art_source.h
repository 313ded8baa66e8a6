// The hand-edited source of a screen image (.art): a SAUCE header, then three lines a row:
//   c|<glyphs>  f|<foreground digit per glyph, 0-f>  b|<background digit per glyph, 0-7, 8-f blink>
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "ans_reader.h"

// A malformed source or a file that cannot be turned into one; the message names the file and,
// where there is one, the line.
struct art_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr size_t art_title_size = 35;
inline constexpr size_t art_author_size = 20;
inline constexpr size_t art_group_size = 20;

struct art_document {
  std::string title, author, group, date;  // code page 437 bytes
  art_rows rows;                           // every row given, from row 1
};

// Reads a source; name is put at the head of every fault.
art_document art_parse(const std::string& text, const std::string& name);
// Writes a source that art_parse reads back as the same document.
std::string art_format(const art_document& doc);
