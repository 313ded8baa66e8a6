// Any bytes read as a screen image's source are refused with an art_error or give a document;
// a document encodes to an .ANS that reads back as its cells, and writes a source that reads
// back as the same document. Any bytes imported as an .ANS do the same or are refused.
#include <cstdlib>
#include <string>

#include "ans_reader.h"
#include "art_encoder.h"

namespace {

bool same(const art_document& a, const art_document& b) {
  if (a.title != b.title || a.author != b.author || a.group != b.group || a.date != b.date) return false;
  if (a.rows.size() != b.rows.size()) return false;
  for (size_t r = 0; r < a.rows.size(); ++r)
    for (int c = 0; c < art_columns; ++c) {
      const art_cell x = a.rows[r][c], y = b.rows[r][c];
      const bool blank_x = x.character == ' ' && (x.attribute & 0xF0) == 0;
      const bool blank_y = y.character == ' ' && (y.attribute & 0xF0) == 0;
      if (blank_x && blank_y) continue;  // a blank row end is not written out
      if (x != y) return false;
    }
  return true;
}

void check(const art_document& doc) {
  const std::vector<uint8_t> ans = art_encode(doc);
  const art_image shown = ans_read(ans.data(), ans.size(), "fuzz.ans");
  for (size_t r = 0; r < doc.rows.size(); ++r)
    for (int c = 0; c < art_columns; ++c) {
      const art_cell want = doc.rows[r][c];
      const art_cell got = r < shown.rows.size() ? shown.rows[r][c] : art_cell{};
      const uint8_t mask = want.character == ' ' ? 0xF0 : 0xFF;  // a space's foreground never shows
      if (got.character != want.character || (got.attribute & mask) != (want.attribute & mask)) std::abort();
    }
  try {
    if (!same(art_parse(art_format(doc), "fuzz.art"), doc)) std::abort();
  } catch (const art_error&) {
    std::abort();  // a document's own source must read back
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    check(art_parse(text, "fuzz.art"));
  } catch (const art_error&) {
  }
  try {
    check(art_import({data, data + size}, "fuzz.ans"));
  } catch (const art_error&) {
  }
  return 0;
}
