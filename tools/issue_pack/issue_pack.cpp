/*
 * Builds one data file out of the separate article texts, and the C++ source with the constants
 * needed to read it. pack_issue goes through pack_catalogue in order, parses each article or makes
 * up a provisional one, and pads all but the last to fill their places exactly, so that the next
 * begins at its listed position. Only then does it choose one shift for all the bytes, build the
 * file and hash it; each step depends on the final result of the one before. pack_decode_article
 * goes the other way, from the file back to lines. Faults are thrown as pack_error.
 */
#include "tools/issue_pack/issue_pack.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/cp437.h"

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw pack_error(where + ": " + what);
}

std::string at_line(const std::string& name, int line) {
  return name + ":" + std::to_string(line);
}

std::string hex(long value, int digits) {
  static const char* const digit = "0123456789ABCDEF";
  std::string text;
  // Goes from the highest digit down, so leading zeros are kept: 9 in four digits is 0009. Higher
  // digits than asked for are lost, so the caller must ask for enough.
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text += digit[(value >> shift) & 15];
  return text;
}

// Unicode to code page 437; -1 where the code page has no such glyph.
std::array<int, 0x10000> make_reverse_table() {
  std::array<int, 0x10000> table;
  // Entries left at -1 mean no code. The loop below counts down, so where two codes share a code
  // point the lower one wins.
  table.fill(-1);
  // Code 0 shows as a blank too, but a space is code 32.
  for (int code = 255; code >= 1; --code) table[cp437_unicode[code]] = code;
  return table;
}

// Decodes the code point at text[i], advancing i; -1 for a malformed sequence.
long next_code_point(const std::string& text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra;
  long value;
  long least;
  if ((lead & 0xE0) == 0xC0) {
    // The lead byte gives the number of bytes to follow, the first bits and the least value
    // allowed for that length. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    extra = 1, value = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, least = 0x10000;
  } else {
    return -1;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return -1;
    value = value << 6 | (byte(i++) & 0x3F);
  }
  // Refuses values written with more bytes than they need, such as C0 80 for 0, as well as
  // surrogates and anything past the end of Unicode.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return -1;
  return value;
}

bool shift_carries(unsigned shift, unsigned byte, bool last) {
  // A stored 10 would look like a line end to pack_decode_article, and a stored 26 would stop
  // pack_hash. Code 240 with a shift of 26 gives 266, which wraps to 10, so that shift is ruled
  // out.
  const unsigned stored = (byte + shift) & 0xFF;
  return stored != 0 && stored != 10 && stored != 26 && !(last && stored == 13);
}

// Letters land above 126 from this shift on, so the stored file shows no readable text.
constexpr unsigned first_shift_tried = 30;

// The seed is only a starting value: pack_choose_constants raises it if the hash comes out equal
// to it.
constexpr uint16_t default_hash_seed = 0x0693;
constexpr uint16_t default_hash_multiplier = 0x6255;
constexpr uint16_t default_hash_addend = 0x3039;

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw pack_error(path.string() + ": cannot be read");
  std::ostringstream text;
  // An empty file sets the fail bit of text here, but only the opening is tested, so the result is
  // simply an empty string.
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string pack_source_name(const pack_place& place) {
  return "m" + std::to_string(place.menu) + "i" + std::to_string(place.item) + ".txt";
}

int32_t pack_budget(int index) {
  // An article's place runs up to the next one's position, line ends included. The last article
  // has no such limit and gets the size of all its lines at full width.
  if (index + 1 < pack_article_count)
    return pack_catalogue[index + 1].position - pack_catalogue[index].position;
  return pack_catalogue[index].lines * (pack_line_limit + pack_line_end);
}

int32_t pack_stored_size(const pack_article& article) {
  int32_t size = 0;
  for (const std::string& line : article.lines) size += static_cast<int32_t>(line.size()) + pack_line_end;
  return size;
}

std::string pack_cp437_line(const std::string& utf8, const std::string& where) {
  // Built on the first call and kept, as filling 65,536 entries for each line would be waste.
  static const std::array<int, 0x10000> reverse = make_reverse_table();
  std::string line;
  size_t i = 0;
  // Counts characters, not bytes, so a message still points to the right place after an accented
  // letter.
  for (int column = 1; i < utf8.size(); ++column) {
    const std::string here = where + ": character " + std::to_string(column);
    const size_t start = i;
    const long point = next_code_point(utf8, i);
    if (point < 0) fail(here, "the line is not valid UTF-8");
    if (point == '\t') fail(here, "a tab; use spaces");
    if (point < 0x20 || point == 0x7F) fail(here, "control character U+" + hex(point, 4));
    // Code points from 0x10000 on lie outside the table and must not be used as an index.
    const int code = point < 0x10000 ? reverse[static_cast<size_t>(point)] : -1;
    if (code < 0)
      fail(here, "\"" + utf8.substr(start, i - start) + "\" (U+" + hex(point, point < 0x10000 ? 4 : 6) +
                     ") is not in code page 437");
    // The console takes these two codes for line controls, so their glyphs cannot be shown.
    if (code == 10 || code == 13)
      fail(here, "\"" + utf8.substr(start, i - start) + "\" is code " + std::to_string(code) +
                     " of code page 437, which the reader takes for a line end");
    line += static_cast<char>(code);
  }
  return line;
}

pack_article pack_parse_article(const std::string& text, const pack_place& place, const std::string& name) {
  pack_article article{name, {}, false};
  std::string body = text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
  std::vector<std::string> raw;
  size_t start = 0;
  // A line feed at the very end opens no further line: a text of two lines gives two whether or
  // not the last one is ended. Carriage returns before line feeds are taken off, so both kinds of
  // line end work.
  while (start < body.size()) {
    size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    std::string line = body.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    raw.push_back(line);
    start = end + 1;
  }
  const int count = static_cast<int>(raw.size());
  if (count > place.lines)
    fail(at_line(name, place.lines + 1), "the article has exactly " + std::to_string(place.lines) +
                                             " lines; the file has " + std::to_string(count));
  if (count < place.lines)
    fail(at_line(name, count > 0 ? count : 1), "the file ends after " + std::to_string(count) +
                                                   " lines; the article has exactly " +
                                                   std::to_string(place.lines));
  for (int n = 0; n < count; ++n) {
    std::string line = pack_cp437_line(raw[static_cast<size_t>(n)], at_line(name, n + 1));
    // Measured after the conversion, when each character is one byte, so the limit counts
    // characters rather than UTF-8 bytes.
    if (line.size() > pack_line_limit)
      fail(at_line(name, n + 1), "the line has " + std::to_string(line.size()) + " characters; at most " +
                                     std::to_string(pack_line_limit) + " fit");
    article.lines.push_back(line);
  }
  return article;
}

pack_article pack_provisional_article(const pack_place& place, int32_t budget, const std::string& name) {
  pack_article article{name, {}, true};
  const std::string head =
      "[ " + pack_source_name(place) + ": provisional text, the article is still being written ]";
  const std::string rest = "[ still being written ]";
  int32_t left = budget;
  for (int n = 0; n < place.lines; ++n) {
    const std::string& text = n == 0 ? head : rest;
    // Sets aside the line ends of the lines to come, so a text never takes the room they need.
    // With 30 bytes left and two lines to follow, 4 are set aside and the 23-character text with
    // its line end takes 25 of the other 26. The lines after it then stay empty.
    const int32_t after = (place.lines - n - 1) * pack_line_end;  // the lines still to come, empty
    const bool fits = left - after >= static_cast<int32_t>(text.size()) + pack_line_end;
    article.lines.push_back(fits ? text : "");
    left -= static_cast<int32_t>(article.lines.back().size()) + pack_line_end;
  }
  return article;
}

// Either throws or leaves the article at exactly budget stored bytes. Padding is added as spaces
// at line ends, so the number of lines never changes.
void pack_fit(pack_article& article, int32_t budget) {
  int32_t size = 0;
  for (size_t n = 0; n < article.lines.size(); ++n) {
    size += static_cast<int32_t>(article.lines[n].size()) + pack_line_end;
    // Tested line by line, so the message names the line where the article crosses its limit
    // rather than its last one.
    if (size > budget)
      fail(at_line(article.name, static_cast<int>(n) + 1),
           "the article outgrows its place here: " + std::to_string(pack_stored_size(article)) +
               " bytes stored (characters + 2 per line) against a place of " + std::to_string(budget));
  }
  int32_t missing = budget - size;
  // The spaces that fit if every line were filled to the limit. Checking it first guarantees that
  // the two passes below can place all the missing bytes.
  const int32_t room = static_cast<int32_t>(article.lines.size()) * (pack_line_limit + pack_line_end) - size;
  if (missing > room)
    fail(at_line(article.name, static_cast<int>(article.lines.size())),
         "the article is too short for its place: " + std::to_string(size) + " bytes stored, " +
             std::to_string(budget) + " needed even with every line padded to " +
             std::to_string(pack_line_limit) + " characters");
  // Spread the padding over the lines with text first, one space at a time, so empty lines stay empty
  // whenever they can.
  for (int pass = 0; pass < 2 && missing > 0; ++pass) {
    // Each round gives one space to every line that can take one: 5 missing bytes over two text
    // lines become 3 and 2. A round that places none ends the pass, which would otherwise never
    // finish.
    bool padded = true;
    while (missing > 0 && padded) {
      padded = false;
      for (std::string& line : article.lines) {
        if (missing == 0) break;
        // In the first pass, lines that are empty or hold only spaces are left alone; the second
        // pass takes them too.
        if (line.size() >= pack_line_limit || (pass == 0 && line.find_first_not_of(' ') == std::string::npos))
          continue;
        line += ' ';
        --missing;
        padded = true;
      }
    }
  }
}

uint8_t pack_choose_shift(const std::vector<pack_article>& articles) {
  std::array<bool, 256> allowed;
  allowed.fill(true);
  allowed[0] = false;  // no shift at all would leave the text readable
  int left = 255;
  // A byte rules out the same shifts wherever it occurs, except that the end of a line adds one
  // more condition. Each value therefore needs testing at most twice.
  std::array<std::array<bool, 256>, 2> seen{};  // [last in its line][byte]
  for (const pack_article& article : articles) {
    for (size_t n = 0; n < article.lines.size(); ++n) {
      const std::string& line = article.lines[n];
      for (size_t k = 0; k < line.size(); ++k) {
        const unsigned byte = static_cast<unsigned char>(line[k]);
        const bool last = k + 1 == line.size();
        if (seen[last][byte]) continue;
        seen[last][byte] = true;
        for (unsigned shift = 1; shift < 256; ++shift) {
          if (!allowed[shift] || shift_carries(shift, byte, last)) continue;
          allowed[shift] = false;
          // The count drops once for each shift removed, so the message names the character that
          // took away the last one.
          if (--left == 0)
            fail(at_line(article.name, static_cast<int>(n) + 1) + ": character " + std::to_string(k + 1),
                 "code " + std::to_string(byte) +
                     " leaves no scramble shift that keeps every stored byte off 0, 10 and 26 "
                     "and every line's last byte off 13");
        }
      }
    }
  }
  for (unsigned step = 0; step < 256; ++step) {
    // Starts at first_shift_tried and wraps round, so shifts of 1 to 29 are used only if none from
    // 30 to 255 is left.
    const unsigned shift = (first_shift_tried + step) & 0xFF;
    if (allowed[shift]) return static_cast<uint8_t>(shift);
  }
  return 0;  // unreachable: left > 0
}

uint16_t pack_hash(const std::string& file, const pack_constants& constants) {
  uint16_t hash = constants.hash_seed;
  for (size_t i = 0; i < file.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(file[i]);
    if (c == 26) break;
    // The CR of a CR LF pair is skipped, so the hash is the same whether lines end in CR LF or LF
    // alone.
    if (c == 13 && i + 1 < file.size() && file[i + 1] == '\n') continue;
    // The product is worked out as an int. With the default multiplier it is at most 65,535 *
    // 25,173, about 1.65 billion, which fits; the cast then keeps the low 16 bits.
    hash = static_cast<uint16_t>((hash ^ c) * constants.hash_multiplier + constants.hash_addend);
  }
  return hash;
}

std::string pack_data_file(const std::vector<pack_article>& articles, uint8_t shift) {
  std::string file;
  for (const pack_article& article : articles) {
    for (const std::string& line : article.lines) {
      // Only the characters are shifted, with wrap at 256. Line ends are added plain, so lines can
      // be found without knowing the shift. Those two bytes must agree with pack_line_end, on
      // which all the size sums rest.
      for (const char c : line) file += static_cast<char>((static_cast<unsigned char>(c) + shift) & 0xFF);
      file += "\r\n";
    }
  }
  return file;
}

pack_constants pack_choose_constants(uint8_t shift, const std::string& file) {
  pack_constants constants{shift, default_hash_seed, default_hash_multiplier, default_hash_addend, 0};
  // An odd multiplier makes every step a one-to-one map, so any single changed byte changes the hash.
  static_assert(default_hash_multiplier % 2 == 1);
  // An empty file hashes to the seed: the seed must never be the expected value.
  for (;;) {
    // The hash depends on the seed, so it is worked out afresh for each one tried. The seed that
    // was used goes back with the result.
    constants.hash_expected = pack_hash(file, constants);
    if (constants.hash_expected != constants.hash_seed) return constants;
    ++constants.hash_seed;
  }
}

std::vector<std::string> pack_decode_article(const std::string& file, const pack_place& place,
                                             uint8_t shift) {
  std::vector<std::string> lines;
  size_t at = static_cast<size_t>(place.position);
  const std::string where = "data file at byte " + std::to_string(place.position);
  if (at > file.size()) fail(where, "position beyond the end of the file");
  for (int n = 0; n < place.lines; ++n) {
    // Searching the stored bytes works because the chosen shift keeps 10 out of the text.
    const size_t end = file.find('\n', at);
    if (end == std::string::npos) fail(where, "the file ends in line " + std::to_string(n + 1));
    std::string line = file.substr(at, end - at);
    // The CR was stored unshifted, so it must come off before the shift is undone.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (char& c : line) c = static_cast<char>((static_cast<unsigned char>(c) - shift) & 0xFF);
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

pack_result pack_issue(const std::string& directory) {
  pack_result result;
  std::vector<pack_article> articles;
  // The articles are stored in this order with nothing between them. Their offsets match the
  // catalogue only if its positions rise and the first one is 0.
  for (int index = 0; index < pack_article_count; ++index) {
    const pack_place& place = pack_catalogue[index];
    const std::filesystem::path path = std::filesystem::path(directory) / pack_source_name(place);
    if (std::filesystem::exists(path)) {
      articles.push_back(pack_parse_article(read_file(path), place, path.string()));
    } else {
      articles.push_back(pack_provisional_article(place, pack_budget(index), path.string()));
      // A missing article is a warning, not a fault, so an issue can be packed while texts are
      // still being written.
      result.warnings.push_back(path.string() + ": missing; laid out a provisional article of " +
                                std::to_string(place.lines) + " lines in its place");
    }
    // The file ends with the last article: it has no next position to reach.
    if (index + 1 < pack_article_count) pack_fit(articles.back(), pack_budget(index));
  }
  // Has to wait until all the articles are padded, because an added space can be a new byte to
  // test, and the last one in its line.
  const uint8_t shift = pack_choose_shift(articles);
  result.data_file = pack_data_file(articles, shift);
  result.constants = pack_choose_constants(shift, result.data_file);
  return result;
}

std::string pack_constants_source(const pack_constants& constants) {
  const pack_constants& c = constants;
  std::string source =
      "// Made by issue_pack together with data.txt from content/articles; not to be edited.\n"
      "#include \"reader/catalogue.h\"\n"
      "#include \"reader/data_file.h\"\n\n"
      "const data_file_constants shipped_data_constants = {" +
      std::to_string(c.line_scramble_shift) + ", " + std::to_string(c.hash_seed) + ", " +
      std::to_string(c.hash_multiplier) + ", " + std::to_string(c.hash_addend) + ", " +
      std::to_string(c.hash_expected) + "};\n\n";
  source += "const catalogue_row catalogue_rows[" + std::to_string(pack_article_count) + "] = {\n";
  for (const pack_place& p : pack_catalogue)
    source += "    {" + std::to_string(p.menu) + ", " + std::to_string(p.item) + ", " +
              std::to_string(p.position) + ", " + std::to_string(p.lines) + "},\n";
  return source + "};\n";
}
