// The article layout tool: what it makes of good sources and how it turns bad ones away.
#include "tools/issue_pack/issue_pack.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the catalogue's own entry. An unknown pair throws std::logic_error, which error_of does
// not catch, so a mistyped place cannot pass for a rejected source.
const pack_place& place_of(int menu, int item) {
  for (const pack_place& place : pack_catalogue)
    if (place.menu == menu && place.item == item) return place;
  throw std::logic_error("no such article");
}

// count lines of the given text, joined by LF with a final LF.
std::string lines_of(int count, const std::string& text) {
  std::string source;
  for (int n = 0; n < count; ++n) source += text + "\n";
  return source;
}

// A source that parses gives "(accepted)", which matches none of the expected messages, so the
// caller's check fails and prints it.
std::string error_of(const std::string& source, int menu, int item) {
  try {
    pack_parse_article(source, place_of(menu, item), "m1i1.txt");
  } catch (const pack_error& error) {
    return error.what();
  }
  return "(accepted)";
}

}  // namespace

TEST(IssuePack, RejectsBadSourcesNamingFileAndLine) {
  const std::string line70(70, 'x');
  const std::string before = lines_of(2, "fine");
  const std::string after = lines_of(14, "fine");
  struct bad_source {
    const char* what;
    std::string source;
    const char* message;
  };
  // Positions and lengths count characters, not bytes: 69 x, a two-byte é and a y are 72 bytes but
  // 71 characters. The glyphs of codes 10 and 13 do exist in code page 437, but are refused
  // because those codes are LF and CR.
  const bad_source cases[] = {
      {"71 characters", before + line70 + "y\n" + after,
       "m1i1.txt:3: the line has 71 characters; at most 70 fit"},
      {"71 characters, one of them two bytes of UTF-8", before + std::string(69, 'x') + "\xC3\xA9y\n" + after,
       "m1i1.txt:3: the line has 71"},
      {"euro sign", before + "cost: 5\xE2\x82\xAC\n" + after,
       "m1i1.txt:3: character 8: \"\xE2\x82\xAC\" (U+20AC) is not in code page 437"},
      {"emoji", before + "\xF0\x9F\x98\x80\n" + after,
       "m1i1.txt:3: character 1: \"\xF0\x9F\x98\x80\" (U+01F600)"},
      {"tab", before + "a\tb\n" + after, "m1i1.txt:3: character 2: a tab"},
      {"other control", before + "a\x1b[0m\n" + after, "m1i1.txt:3: character 2: control character U+001B"},
      {"cut UTF-8 sequence", before + "caf\xC3\n" + after,
       "m1i1.txt:3: character 4: the line is not valid UTF-8"},
      {"overlong UTF-8", before + "\xC0\xAF\n" + after,
       "m1i1.txt:3: character 1: the line is not valid UTF-8"},
      {"glyph of code 10", before + "\xE2\x97\x99\n" + after,
       "m1i1.txt:3: character 1: \"\xE2\x97\x99\" is code 10"},
      {"glyph of code 13", before + "\xE2\x99\xAA\n" + after, "is code 13 of code page 437"},
      {"one line too many", lines_of(18, "fine"),
       "m1i1.txt:18: the article has exactly 17 lines; the file has 18"},
      {"one line short", lines_of(16, "fine"),
       "m1i1.txt:16: the file ends after 16 lines; the article has exactly 17"},
      {"empty file", "", "m1i1.txt:1: the file ends after 0 lines"},
  };
  for (const bad_source& bad : cases)
    EXPECT_NE(error_of(bad.source, 1, 1).find(bad.message), std::string::npos)
        << bad.what << ": " << error_of(bad.source, 1, 1);
}

TEST(IssuePack, ReadsLinesAsCodePage437) {
  // CR LF line ends, a byte order mark, no final line end, box drawing and accents.
  const std::string source = "\xEF\xBB\xBF\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90 caf\xC3\xA9\r\n\r\n" +
                             lines_of(14, "plain") +
                             "\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93\xE2\x96\x88 \xC2\xB7";
  const pack_article article = pack_parse_article(source, place_of(1, 1), "m1i1.txt");
  // One line of box drawing, an empty one, 14 plain and a last one without a line end make 17. The
  // ASSERT guards the indexing below.
  ASSERT_EQ(article.lines.size(), 17u);
  EXPECT_EQ(article.lines[0], "\xDA\xC4\xBF caf\x82");
  EXPECT_EQ(article.lines[1], "");
  EXPECT_EQ(article.lines[16], "\xB0\xB1\xB2\xDB \xFA");
  EXPECT_EQ(pack_cp437_line(std::string(70, 'x'), "w").size(), 70u);
  EXPECT_EQ(pack_cp437_line(" ", "w"), " ") << "a space is code 32, not the blank of code 0";
}

TEST(IssuePack, FitsAnArticleToItsPlaceExactly) {
  // Each line is stored with two bytes of line end, so these take 18 + 5 * 2 = 28 bytes and
  // pack_fit has 12 to add. The padding must leave the start of each text as it was and no line
  // longer than 70.
  pack_article article{"m1i1.txt", {"one", "", "three three", "", "five"}, false};
  pack_fit(article, 40);
  EXPECT_EQ(pack_stored_size(article), 40);
  EXPECT_EQ(article.lines[1], "") << "empty lines stay empty while lines with text can take the padding";
  EXPECT_EQ(article.lines[0].substr(0, 3), "one");
  EXPECT_EQ(article.lines[2].substr(0, 11), "three three");
  for (const std::string& line : article.lines) EXPECT_LE(line.size(), 70u);

  // With no text to pad, the empty lines have to take it: three line ends are 6 bytes, so 3 more
  // are needed for 9.
  pack_article empty_lines{"m1i1.txt", {"", "", ""}, false};
  pack_fit(empty_lines, 9);
  EXPECT_EQ(pack_stored_size(empty_lines), 9);

  struct bad_fit {
    std::vector<std::string> lines;
    int32_t budget;
    const char* message;
  };
  const bad_fit cases[] = {
      {{"12345678", "12345678", "1"}, 20, "m1i1.txt:3: the article outgrows its place here: 23 bytes stored"},
      {{"a", "b"}, 2 * 72 + 1, "m1i1.txt:2: the article is too short for its place"},
  };
  for (const bad_fit& bad : cases) {
    // pack_fit changes the article it is given, so each case gets a fresh one.
    pack_article too{"m1i1.txt", bad.lines, false};
    try {
      pack_fit(too, bad.budget);
      ADD_FAILURE() << "accepted: " << bad.message;
    } catch (const pack_error& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
  }
}

TEST(IssuePack, RealArticleThatOutgrowsItsPlaceIsNamed) {
  // 17 full lines take 1224 bytes; the place of menu 1 item 1 holds 780.
  pack_article article = pack_parse_article(lines_of(17, std::string(70, 'x')), place_of(1, 1), "m1i1.txt");
  try {
    pack_fit(article, pack_budget(1));
    ADD_FAILURE() << "accepted";
  } catch (const pack_error& error) {
    EXPECT_NE(std::string(error.what()).find("m1i1.txt:11: the article outgrows its place"),
              std::string::npos)
        << error.what();
  }
}

TEST(IssuePack, ChoosesAShiftThatEveryByteSurvives) {
  std::vector<pack_article> articles = {{"a.txt", {"plain text", "\xC4\xDB\xB0 \xFE"}, false}};
  const uint8_t shift = pack_choose_shift(articles);
  const std::string file = pack_data_file(articles, shift);
  EXPECT_NE(shift, 0);
  for (size_t i = 0; i < file.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(file[i]);
    // Line ends are stored unshifted, so the pair is skipped whole and the loop judges text bytes
    // alone.
    if (file.compare(i, 2, "\r\n") == 0) {
      ++i;
      continue;
    }
    // Stricter than the packer, which accepts a stored 13 inside a line. Other sample text could
    // fail here with a valid shift.
    EXPECT_TRUE(c != 0 && c != 10 && c != 13 && c != 26) << "byte " << i << " stored as " << int(c);
  }
  EXPECT_EQ(pack_decode_article(file, {0, 0, 0, 2}, shift), articles[0].lines);

  // Every code from 1 to 255 in one article: for each shift some code lands on 0, 10 or 26.
  std::string all;
  // Shift s stores code 256 - s as 0, for example 226 with shift 30, and that code is present for
  // every s from 1 to 255. Shift 0 leaves code 10 as it is. The 255 codes are cut into lines of
  // 70, 70, 70 and 45 to stay within the line limit.
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  articles.push_back(
      {"b.txt", {"ok", all.substr(0, 70), all.substr(70, 70), all.substr(140, 70), all.substr(210)}, false});
  try {
    pack_choose_shift(articles);
    ADD_FAILURE() << "a shift was found";
  } catch (const pack_error& error) {
    // The first article had a shift of its own, so the message must name the second.
    EXPECT_NE(std::string(error.what()).find("b.txt:"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("leaves no scramble shift"), std::string::npos) << error.what();
  }
}

TEST(IssuePack, ShiftKeepsLineEndsOffCarriageReturn) {
  // Shift 30 stores code 239 as 13: harmless inside a line, not as its last byte.
  const std::vector<pack_article> articles = {{"a.txt", {"o\xEF"}, false}};
  // 239 + 30 is 269, which is 13 in a byte. The last check shows that 30 is chosen when the same
  // code stands first, so its place at the line's end is what rules 30 out here.
  const uint8_t shift = pack_choose_shift(articles);
  EXPECT_NE((0xEF + shift) & 0xFF, 13);
  EXPECT_EQ(pack_choose_shift({{"a.txt", {"\xEFo"}, false}}), 30) << "inside a line 13 is harmless";
}

TEST(IssuePack, ProvisionalArticleFillsItsPlace) {
  for (int index = 0; index < pack_article_count; ++index) {
    const pack_place& place = pack_catalogue[index];
    pack_article article = pack_provisional_article(place, pack_budget(index), "m.txt");
    ASSERT_EQ(article.lines.size(), static_cast<size_t>(place.lines));
    EXPECT_TRUE(article.provisional);
    EXPECT_NE(article.lines[0].find("still being written"), std::string::npos);
    // The provisional text has the right number of lines but need not fill the place until
    // pack_fit pads it. If it were too long, pack_fit would throw and end the test.
    pack_fit(article, pack_budget(index));
    EXPECT_EQ(pack_stored_size(article), pack_budget(index)) << pack_source_name(place);
  }
}

TEST(IssuePack, HashReadsLikeTheTextModeCheck) {
  // After the shift come the seed, the multiplier, the addend and the expected hash, which is 0
  // because pack_hash is called directly here.
  const pack_constants constants{30, 0x0693, 0x6255, 0x3039, 0};
  EXPECT_EQ(pack_hash("", constants), constants.hash_seed);
  EXPECT_EQ(pack_hash("ab\r\ncd", constants), pack_hash("ab\ncd", constants)) << "CR before LF is dropped";
  EXPECT_NE(pack_hash("ab\rcd", constants), pack_hash("abcd", constants)) << "a lone CR is read";
  // The literal is split because c and d are hex digits and would be read as part of the \x1A
  // escape.
  EXPECT_EQ(pack_hash("ab\x1A"
                      "cd",
                      constants),
            pack_hash("ab", constants))
      << "Ctrl-Z ends the data";
  // One step is XOR with the byte, multiply, add, keep 16 bits. For 'a', 0x0693 ^ 0x61 is 0x06F2,
  // and the result is 0x2293.
  const uint16_t one = static_cast<uint16_t>((0x0693 ^ 'a') * 0x6255 + 0x3039);
  EXPECT_EQ(pack_hash("a", constants), one);

  const pack_constants chosen = pack_choose_constants(30, "ab\r\n");
  EXPECT_EQ(chosen.line_scramble_shift, 30);
  EXPECT_EQ(chosen.hash_expected, pack_hash("ab\r\n", chosen));
  EXPECT_NE(chosen.hash_expected, chosen.hash_seed) << "an empty file must not pass the check";
  // An odd multiplier can be undone modulo 65536, so two different hash states stay different
  // after a step. An even one would merge some of them.
  EXPECT_EQ(chosen.hash_multiplier % 2, 1);
}

TEST(IssuePack, ConstantsSourceDefinesTheShippedConstants) {
  // The five values differ, so swapped fields would show. The line is matched to the letter,
  // spacing included.
  EXPECT_NE(pack_constants_source({30, 1, 3, 5, 7})
                .find("const data_file_constants shipped_data_constants = {30, 1, 3, 5, 7};"),
            std::string::npos);
}
