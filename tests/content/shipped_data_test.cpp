// The data file the build ships, read against the catalogue and the article sources.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "reader/data_file.h"
#include "tools/issue_pack/issue_pack.h"

namespace {

// Binary mode keeps CR and Ctrl-Z bytes as they are stored. A file that can't be opened gives an
// empty string, so callers have to check for it.
std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Read once and shared; tests that change bytes work on a copy.
const std::string& shipped_file() {
  static const std::string file = read_bytes(NOCTURNIA_DATA_FILE);
  return file;
}

std::string source_path(const pack_place& place) {
  return std::string(NOCTURNIA_SOURCE_DIR) + "/content/articles/" + pack_source_name(place);
}

std::string trimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// A stored line back in UTF-8, through the console's own table.
std::string utf8_of(const std::string& cp437) {
  std::string text;
  char glyph[4];
  // cp437_utf8 returns how many bytes of glyph it filled, and only those are appended. The cast
  // keeps bytes from 128 up from becoming negative.
  for (const char c : cp437)
    text.append(glyph, static_cast<size_t>(cp437_utf8(static_cast<uint8_t>(c), glyph)));
  return text;
}

std::vector<std::string> source_lines(const std::string& path) {
  std::string text = read_bytes(path);
  // rfind with position 0 tests the start of the text only: a UTF-8 byte order mark there is
  // removed, as it would otherwise count as part of the first line.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The CR has to go before the trimming, because spaces in front of it would otherwise not be
    // at the end of the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(trimmed(line));
  }
  return lines;
}

// The lines of the article at place as the reader decodes them: the text-mode read drops the CR
// before each LF, then article_unscramble works on the line buffer.
std::vector<std::string> reader_decode(const std::string& file, const pack_place& place) {
  // On a missing line end or an overlong line the loop stops early and returns fewer lines; the
  // caller sees the fault by comparing the count with place.lines.
  std::vector<std::string> lines;
  size_t at = static_cast<size_t>(place.position);
  for (int n = 0; n < place.lines && at < file.size(); ++n) {
    const size_t end = file.find('\n', at);
    if (end == std::string::npos) break;
    std::string stored = file.substr(at, end - at);
    if (!stored.empty() && stored.back() == '\r') stored.pop_back();
    if (stored.size() > 70) break;
    // article_unscramble works on the shared data.line_buffer, so the buffer is cleared first and
    // nothing of a longer previous line remains behind the new one.
    std::memset(data.line_buffer, 0, sizeof data.line_buffer);
    std::memcpy(data.line_buffer, stored.data(), stored.size());
    data.line_buffer[stored.size()] = '\n';
    article_unscramble();
    // Unscrambling keeps the length, so the stored size marks the end of the text and leaves out
    // the line feed.
    lines.push_back(std::string(data.line_buffer, stored.size()));
    at = end + 1;
  }
  return lines;
}

// The check as the reader runs it: the bytes a text-mode read delivers.
uint16_t text_mode_hash(const std::string& file, const data_file_constants& k) {
  uint16_t hash = k.hash_seed;
  // A text-mode read ends at Ctrl-Z, byte 26, so nothing from there on enters the hash.
  for (size_t i = 0; i < file.size() && file[i] != 26; ++i) {
    // Only a CR directly before a LF is dropped; a lone CR is hashed like any other byte.
    if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') continue;
    // The cast cuts each step to 16 bits, so the result depends on the order of the bytes as well
    // as their values.
    hash = static_cast<uint16_t>((hash ^ static_cast<uint8_t>(file[i])) * k.hash_multiplier + k.hash_addend);
  }
  return hash;
}

}  // namespace

TEST(ShippedData, ArticlesStartAtTheirPositionsWithTheirLineCounts) {
  const std::string& file = shipped_file();
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(file.back(), '\n') << "the last line has its line end too";
  std::vector<size_t> line_starts = {0};
  // The final line feed starts no new line, so line_starts has exactly one entry per line.
  for (size_t i = 0; i < file.size(); ++i)
    if (file[i] == '\n' && i + 1 < file.size()) line_starts.push_back(i + 1);
  // Index of the line where the next article should start. The articles follow each other without
  // gaps, so changing one article's line count shifts the positions of all later ones.
  size_t line = 0;
  for (const pack_place& place : pack_catalogue) {
    ASSERT_LT(line, line_starts.size());
    EXPECT_EQ(line_starts[line], static_cast<size_t>(place.position)) << pack_source_name(place);
    line += static_cast<size_t>(place.lines);
  }
  EXPECT_EQ(line, line_starts.size()) << "the last article ends the file";
}

TEST(ShippedData, EveryLineSurvivesTheTextModeRead) {
  const std::string& file = shipped_file();
  const uint8_t shift = shipped_data_constants.line_scramble_shift;
  EXPECT_NE(shift, 0) << "the text is stored scrambled";
  size_t start = 0;
  for (size_t end = file.find('\n'); end != std::string::npos;
       start = end + 1, end = file.find('\n', start)) {
    // Makes sure there is a byte before the line feed, so that end - 1 doesn't reach back into the
    // previous line.
    ASSERT_GE(end, start + 1);
    ASSERT_EQ(file[end - 1], '\r') << "line ends are CR LF, at byte " << end;
    const std::string text = file.substr(start, end - 1 - start);
    ASSERT_LE(text.size(), 70u) << "at byte " << start;
    // Ctrl-Z would end the text-mode read in the middle of the file, and a zero byte would end the
    // line early as a C string.
    for (const char c : text) ASSERT_TRUE(c != 0 && c != 26) << "at byte " << start;
    if (!text.empty()) {
      ASSERT_NE(text.back(), '\r') << "at byte " << start;
    }
  }
  EXPECT_EQ(start, file.size());
}

TEST(ShippedData, EveryArticleDecodesToItsSource) {
  const std::string& file = shipped_file();
  int provisional = 0;
  for (const pack_place& place : pack_catalogue) {
    const std::vector<std::string> decoded = reader_decode(file, place);
    // Has to hold before decoded[0] is used below.
    ASSERT_EQ(decoded.size(), static_cast<size_t>(place.lines));
    if (!std::filesystem::exists(source_path(place))) {
      // Laid out while the article is still being written.
      EXPECT_NE(decoded[0].find("still being written"), std::string::npos) << pack_source_name(place);
      ++provisional;
      continue;
    }
    const std::vector<std::string> source = source_lines(source_path(place));
    ASSERT_EQ(source.size(), decoded.size()) << pack_source_name(place);
    // Trailing spaces are ignored on both sides; source_lines has already removed those of the
    // source.
    for (size_t n = 0; n < decoded.size(); ++n)
      EXPECT_EQ(trimmed(utf8_of(decoded[n])), source[n]) << pack_source_name(place) << " line " << n + 1;
  }
  if (provisional > 0) std::printf("note: %d articles are still provisional\n", provisional);
}

TEST(ShippedData, HashIsTheExpectedOneAndCatchesAFlippedByte) {
  const std::string& file = shipped_file();
  const data_file_constants& k = shipped_data_constants;
  EXPECT_EQ(text_mode_hash(file, k), k.hash_expected);
  // With no bytes the hash is just the seed, so the seed must differ from the expected value.
  EXPECT_NE(text_mode_hash("", k), k.hash_expected) << "an empty file fails";
  std::string changed = file;
  // Takes every 1009th byte as a sample instead of hashing the whole file once for each of its
  // bytes.
  for (size_t i = 0; i < changed.size(); i += 1009) {
    const char flipped = static_cast<char>(changed[i] ^ 0x01);
    // Line ends and Ctrl-Z change what the read delivers, not just one byte of it.
    if (changed[i] == '\r' || changed[i] == '\n' || flipped == '\r' || flipped == '\n' || flipped == 26)
      continue;
    changed[i] = flipped;
    EXPECT_NE(text_mode_hash(changed, k), k.hash_expected) << "byte " << i << " flipped";
    // Restored so that each round differs from the shipped file in one byte only.
    changed[i] = file[i];
  }
}
