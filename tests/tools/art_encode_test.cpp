// The screen images' sources (.art): what art_encode writes, what it refuses, the way in from an
// existing .ANS, and the sources in content/art against their released .ANS files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ans_reader.h"
#include "art_encoder.h"

namespace {

const std::string header =
    "title  Glass Harbor BBS\nauthor Lanternfish\ngroup  Tallowmark\ndate   19930601\n\n";

// Without a Ctrl-Z, find gives npos and the whole file comes back. The size check in
// EndsWithCtrlZAndTheSauceRecord is what notices a missing one.
std::string data_of(const std::vector<uint8_t>& ans) {  // up to the Ctrl-Z
  const std::string text(ans.begin(), ans.end());
  return text.substr(0, text.find('\x1a'));
}

TEST(ArtEncode, WritesEachRowAsAViewerReadsIt) {
  // The digits are PC colours, where red and blue trade places against ANSI: 4 in f| is written as
  // 31, 1 in b| as 44. From 8 up, a digit adds bold in f| and blink in b|, so e over c becomes
  // 1;5;33;41. A reset leaves light grey on black, so 7 over 0 needs no code right after one. In
  // the last case the cursor has already wrapped after column 80, and CR LF would add a blank row.
  const struct {
    const char* what;
    std::string rows;
    std::string ans;
  } cases[] = {
      {"colours only where they change; a space keeps the foreground there is", "c|a▓ c\nf|4f0f\nb|0001\n",
       "\x1b[0m\x1b[31ma\x1b[1;37m\xb2 \x1b[44mc\x1b[0m"},
      {"bold and blink go off by a reset", "c|xyz\nf|e67\nb|c00\n",
       "\x1b[0m\x1b[1;5;33;41mx\x1b[0;33my\x1b[37mz\x1b[0m"},
      {"a space after blink takes the reset's foreground", "c|A x\nf|f97\nb|800\n",
       "\x1b[0m\x1b[1;5mA\x1b[0m x\x1b[0m"},
      {"trailing blanks dropped, a blank row, CR LF between rows only",
       "c|a  \nf|777\nb|000\nc|\nf|\nb|\nc| x\nf|77\nb|07\n", "\x1b[0ma\r\n\r\n \x1b[47mx\x1b[0m"},
      {"no CR LF after a row written to column 80",
       "c|" + std::string(80, '#') + "\nf|" + std::string(80, '7') + "\nb|" + std::string(80, '0') +
           "\nc|z\nf|7\nb|0\n",
       "\x1b[0m" + std::string(80, '#') + "z\x1b[0m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(data_of(art_encode(art_parse(header + c.rows, "t.art"))), c.ans);
  }
}

TEST(ArtEncode, EndsWithCtrlZAndTheSauceRecord) {
  const std::vector<uint8_t> ans = art_encode(art_parse(header + "c|ab\nf|77\nb|00\nc|\nf|\nb|\n", "t.art"));
  // Data, one Ctrl-Z and the 128-byte record account for the whole file, which leaves no room for
  // a SAUCE comment block. The ASSERT also keeps the slice below within the vector.
  ASSERT_EQ(ans.size(), data_of(ans).size() + 1 + 128);
  const std::string sauce(ans.end() - 128, ans.end());
  EXPECT_EQ(sauce.substr(0, 7), "SAUCE00");
  EXPECT_EQ(sauce.substr(7, 35), "Glass Harbor BBS" + std::string(19, ' '));
  EXPECT_EQ(sauce.substr(42, 20), "Lanternfish" + std::string(9, ' '));
  EXPECT_EQ(sauce.substr(62, 20), "Tallowmark" + std::string(10, ' '));
  EXPECT_EQ(sauce.substr(82, 8), "19930601");
  // The size is stored low byte first and counts neither the Ctrl-Z nor the record. The casts stop
  // a byte of 0x80 or more from turning negative where char is signed.
  EXPECT_EQ(static_cast<uint8_t>(sauce[90]) | static_cast<uint8_t>(sauce[91]) << 8, data_of(ans).size());
  EXPECT_EQ(sauce.substr(94, 2), std::string("\x01\x01", 2));          // character art, ANSi
  // The explicit length is needed because the literal holds zero bytes, where a string built from
  // the bare literal would end.
  EXPECT_EQ(sauce.substr(96, 4), std::string("\x50\x00\x02\x00", 4));  // 80 columns, the 2 rows given
  EXPECT_EQ(sauce.substr(100), std::string(28, '\0'));
}

TEST(ArtEncode, RefusesAMalformedSourceNamingFileAndLine) {
  const struct {
    std::string source;
    const char* message;
  } cases[] = {
      {"title  T\nauthor A\ngroup  G\n\nc|a\nf|7\nb|0\n", "t.art: no date line"},
      {"colour 4\n", "t.art:1: neither a header line"},
      {"title  " + std::string(36, 'x') + "\n", "t.art:1: the title is 36 characters, at most 35"},
      {"# a comment\ndate   1993-06\n", "t.art:2: the date is not eight digits"},
      {header + "c|abc\nf|77\n", "t.art:7: 2 digits for the 3 glyphs of line 6"},
      {header + "c|ab\nf|7g\n", "t.art:7: column 2: 'g' is not a digit"},
      {header + "c|ab\nb|00\n", "t.art:7: a b| line where the f| line of row 1 belongs"},
      {header + "c|a\nf|7\nb|0\nf|7\n", "t.art:9: a f| line where the c| line of row 2 belongs"},
      {header + "c|" + std::string(81, 'x') + "\n", "t.art:6: 81 glyphs, a row holds 80"},
      {header + "c|a\tb\n", "t.art:6: column 2: U+0009 is a control code"},
      {header + "c|a€\n", "t.art:6: column 2: U+20AC is not a code page 437 glyph"},
      {header + "c|a\xff\n", "t.art:6: not valid UTF-8"},
      {header + "c|ab\nf|77\n\n", "t.art:6: row 1 has no b| line"},
      {header + "c|a\nf|7\nb|0\ntitle  T\n", "t.art:9: a title line after the rows began"},
      {header + "title  T\n", "t.art:6: a second title line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      art_parse(c.source, "t.art");
      ADD_FAILURE() << "accepted";
    } catch (const art_error& e) {
      // The expected texts are parts of the messages, so wording after them may change freely, but
      // the file name and line number in them may not.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

std::vector<uint8_t> bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(ArtImport, GivesASourceThatEncodesToTheSameScreen) {
  std::string sauce(128, '\0');
  sauce.replace(0, 7, "SAUCE00");
  sauce.replace(7, 12, "Hollow Moon ");
  sauce.replace(42, 9, "Nightjar ");
  sauce.replace(62, 10, "Tallowmark");
  sauce.replace(82, 8, "19930601");
  sauce[98] = 6;  // rows, below the art's last one
  // Row 1 is two yellow glyphs on blue, two plain spaces and a blinking red C. The cursor then
  // goes to row 3, column 78, where three of the four # reach column 80 and the last wraps to row
  // 4. The art thus ends at row 4, and the count of 6 can come from the SAUCE record alone.
  const std::string ans =
      "\x1b[0m\x1b[2J\x1b[1;33;44m\xdf\xdc\x1b[0m  \x1b[5;31mC\r\n\r\n\x1b[3;78H\x1b[32m####\x1b[0m\x1a" +
      sauce;
  const art_document doc = art_import(bytes(ans), "in.ans");
  EXPECT_EQ(doc.title, "Hollow Moon");
  EXPECT_EQ(doc.author, "Nightjar");
  EXPECT_EQ(doc.rows.size(), 6u);
  const std::string source = art_format(doc);
  // Bold yellow on blue gives e over 1, the reset spaces 7 over 0, and blinking red on black 4
  // over 8.
  EXPECT_NE(source.find("c|▀▄  C\nf|ee774\nb|11008\n"), std::string::npos) << source;
  const std::vector<uint8_t> encoded = art_encode(art_parse(source, "in.art"));
  const art_image want = ans_read(reinterpret_cast<const uint8_t*>(ans.data()), ans.size(), "in.ans");
  const art_image got = ans_read(encoded.data(), encoded.size(), "out.ans");
  // Fatal on a mismatch, since the loop indexes both images by the same row.
  ASSERT_EQ(got.rows.size(), want.rows.size());
  for (size_t r = 0; r < want.rows.size(); ++r) {
    for (int c = 0; c < art_columns; ++c) {
      SCOPED_TRACE("row " + std::to_string(r + 1) + " column " + std::to_string(c + 1));
      EXPECT_EQ(got.rows[r][c].character, want.rows[r][c].character);
      // A space's foreground never shows and the encoder does not write it, so it may differ after
      // the round trip. Background and blink, the high four bits, must match even there.
      if (want.rows[r][c].character != ' ') {
        EXPECT_EQ(got.rows[r][c].attribute, want.rows[r][c].attribute);
      }
      EXPECT_EQ(got.rows[r][c].attribute & 0xF0, want.rows[r][c].attribute & 0xF0);
    }
  }
  EXPECT_EQ(static_cast<uint8_t>(encoded[encoded.size() - 128 + 98]), 6);
  EXPECT_THROW(art_import(bytes("ab\x01"), "in.ans"), art_error);  // a glyph no source can hold
}

// Every released .ANS in content/art has its source beside it, which encodes to it byte for byte.
TEST(ArtSources, EncodeToTheirReleasedFiles) {
  const std::filesystem::path dir = std::filesystem::path(NOCTURNIA_SOURCE_DIR) / "content" / "art";
  // Counted so that a folder with no .ans in it fails at the end instead of passing with nothing
  // compared.
  int images = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".ans") continue;
    ++images;
    SCOPED_TRACE(entry.path().filename().string());
    // replace_extension changes the path it is called on, so it works on a copy and entry.path()
    // still names the .ans.
    const std::filesystem::path source = std::filesystem::path(entry.path()).replace_extension(".art");
    ASSERT_TRUE(std::filesystem::exists(source)) << "no source beside it";
    const std::vector<uint8_t> text = file_read(source.string());
    const std::vector<uint8_t> ans = file_read(entry.path().string());
    EXPECT_TRUE(art_encode(art_parse({text.begin(), text.end()}, source.string())) == ans)
        << "run art_encode on it and commit the .ans";
  }
  EXPECT_GT(images, 0) << "no images found in " << dir;
}

}  // namespace
