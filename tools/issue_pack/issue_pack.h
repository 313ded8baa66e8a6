// The article layout tool: turns the issue's article sources into the data file and the constants
// of its validity check.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Where one article lies in the data file, and its number of lines.
struct pack_place {
  int menu;
  int item;
  int32_t position;
  int16_t lines;
};

// The articles in the order they are stored: the one table of where each lies. The reader's
// catalogue_rows are made from it (pack_constants_source).
inline constexpr pack_place pack_catalogue[20] = {
    {1, 2, 0, 35},      {1, 1, 1384, 17},  {1, 3, 2164, 25},   {2, 1, 3720, 122},  {2, 2, 9225, 40},
    {2, 3, 11577, 427}, {2, 4, 35023, 51}, {2, 5, 37711, 35},  {2, 6, 39205, 295}, {3, 1, 51392, 320},
    {3, 2, 64108, 83},  {3, 3, 67812, 59}, {3, 4, 71260, 130}, {3, 5, 78602, 190}, {3, 6, 84831, 168},
    {4, 1, 93169, 119}, {4, 2, 99864, 91}, {4, 3, 104275, 92}, {4, 4, 108537, 92}, {4, 5, 112060, 60},
};
inline constexpr int pack_article_count = 20;
inline constexpr int pack_line_limit = 70;  // text bytes of one stored line
inline constexpr int pack_line_end = 2;     // CR LF

// The same fields, in the same order, as the reader's data_file_constants.
struct pack_constants {
  uint8_t line_scramble_shift = 0;
  uint16_t hash_seed = 0;
  uint16_t hash_multiplier = 0;
  uint16_t hash_addend = 0;
  uint16_t hash_expected = 0;
};

// A source the data file cannot be made from; the message starts with "file:line:".
struct pack_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct pack_article {
  std::string name;                // the source's path, as messages name it
  std::vector<std::string> lines;  // code page 437 text bytes, without line ends
  bool provisional = false;        // laid out in place of a missing source
};

// "m<menu>i<item>.txt"
std::string pack_source_name(const pack_place& place);
// Bytes from the article's position to the next one's; the last article may take 72 per line.
int32_t pack_budget(int index);
int32_t pack_stored_size(const pack_article& article);

// One UTF-8 source line in code page 437 bytes; `where` ("file:line") heads any error.
std::string pack_cp437_line(const std::string& utf8, const std::string& where);
// Splits a source file's text into lines, converts them and checks count and width.
pack_article pack_parse_article(const std::string& text, const pack_place& place, const std::string& name);
// Stands in for a missing source: lines saying the article is being written, sized for its place.
pack_article pack_provisional_article(const pack_place& place, int32_t budget, const std::string& name);
// Pads lines with trailing spaces so the article fills its budget exactly; throws when it cannot.
void pack_fit(pack_article& article, int32_t budget);

// The shift that keeps every stored text byte off 0, 10 and 26, and line ends off 13.
uint8_t pack_choose_shift(const std::vector<pack_article>& articles);
// The check's hash over the bytes a text-mode read delivers: CR before LF dropped, stop at Ctrl-Z.
uint16_t pack_hash(const std::string& file, const pack_constants& constants);

// The data file: every line scrambled and ended with CR LF, the articles one after another.
std::string pack_data_file(const std::vector<pack_article>& articles, uint8_t shift);
// The hash constants for the file scrambled with shift, with the hash the check must find.
pack_constants pack_choose_constants(uint8_t shift, const std::string& file);
// The text lines of the article at place in file, unscrambled, without line ends.
std::vector<std::string> pack_decode_article(const std::string& file, const pack_place& place, uint8_t shift);

struct pack_result {
  std::string data_file;
  pack_constants constants;
  std::vector<std::string> warnings;
};
// Reads the twenty sources from directory and lays out the issue; missing sources become
// provisional articles, each with a warning.
pack_result pack_issue(const std::string& directory);
// The C++ source that defines shipped_data_constants and the reader's catalogue_rows.
std::string pack_constants_source(const pack_constants& constants);
