/*
 * Turns the text of an art source into rows of character and attribute cells, and writes such rows
 * back as text. The parser walks the text line by line and hands each line that is not blank or a
 * comment to the row reader or the header reader, which share one parser record. The record's
 * stage forces the order c|, f|, b|, and a row joins the document only at its b| line. A fault
 * leaves as an art_error exception, so a caller gets a complete document or none.
 */
#include "art_source.h"

#include <cstdio>

#include "cp437.h"

namespace {

// The c| and f| lines wait in glyphs and foreground until the b| line completes the row. The name
// is held by reference, so the caller's string must outlive the parser.
struct parser {
  const std::string& name;
  art_document doc;
  bool header[4] = {};  // title, author, group, date seen
  std::vector<uint8_t> glyphs;
  std::string foreground;
  int row_line = 0;  // the c| line of the row being read; 0 when none is open
  int stage = 0;     // 0 expects c|, 1 f|, 2 b|
};

[[noreturn]] void fail(const parser& p, int line, const std::string& what) {
  throw art_error(p.name + ":" + std::to_string(line) + ": " + what);
}

// Each glyph becomes exactly one byte, so the caller can hold the result's size against a field
// limit: an accented letter of two UTF-8 bytes counts once.
std::string to_bytes(const parser& p, int line, const std::string& utf8, const char* field) {
  std::vector<char32_t> glyphs;
  if (!utf8_decode(utf8, glyphs)) fail(p, line, std::string("the ") + field + " is not valid UTF-8");
  std::string bytes;
  for (char32_t g : glyphs) {
    const int b = cp437_byte(g);
    if (b < 0) fail(p, line, std::string("the ") + field + " has a character outside code page 437");
    bytes += static_cast<char>(b);
  }
  return bytes;
}

void header_line(parser& p, int line, const std::string& text) {
  static const char* const keys[4] = {"title", "author", "group", "date"};
  static const size_t limits[4] = {art_title_size, art_author_size, art_group_size, 8};
  // A line that starts with a blank yields an empty key, matches no field and ends in the fault at
  // the bottom.
  const size_t key_end = text.find_first_of(" \t");
  const std::string key = text.substr(0, key_end);
  size_t value_start = key_end == std::string::npos ? text.size() : text.find_first_not_of(" \t", key_end);
  // A key followed by nothing but blanks has no value start; the text's size makes substr give an
  // empty value, where npos would make it throw.
  if (value_start == std::string::npos) value_start = text.size();
  std::string value = text.substr(value_start);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
  for (int k = 0; k < 4; ++k) {
    if (key != keys[k]) continue;
    // The row_line test catches a header line between the c| and b| lines of the first row, when
    // the document still has no rows.
    if (!p.doc.rows.empty() || p.row_line != 0) fail(p, line, "a " + key + " line after the rows began");
    if (p.header[k]) fail(p, line, "a second " + key + " line");
    std::string bytes = to_bytes(p, line, value, keys[k]);
    if (bytes.size() > limits[k])
      fail(p, line,
           "the " + key + " is " + std::to_string(bytes.size()) + " characters, at most " +
               std::to_string(limits[k]) + " fit");
    // Title, author and group may be empty, but the date may not. Length and digits are tested,
    // not the calendar.
    if (k == 3 && (bytes.size() != 8 || bytes.find_first_not_of("0123456789") != std::string::npos))
      fail(p, line, "the date is not eight digits YYYYMMDD");
    p.header[k] = true;
    (k == 0 ? p.doc.title : k == 1 ? p.doc.author : k == 2 ? p.doc.group : p.doc.date) = bytes;
    return;
  }
  fail(p, line, "neither a header line (title, author, group, date) nor a c|, f| or b| line");
}

// Accepts both letter cases and gives -1 for anything else. The row reader tests the f| and b|
// lines with it before their values go into an attribute.
int digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes one line of a row, with its two-character prefix already cut off, and moves the stage on:
// 0 to 1 to 2 and back to 0.
void row_line(parser& p, int line, char kind, const std::string& body) {
  const char expected = "cfb"[p.stage];
  if (kind != expected) {
    fail(p, line,
         std::string("a ") + kind + "| line where the " + expected + "| line of row " +
             std::to_string(p.doc.rows.size() + 1) + " belongs");
  }
  if (kind == 'c') {
    std::vector<char32_t> glyphs;
    if (!utf8_decode(body, glyphs)) fail(p, line, "not valid UTF-8");
    // The limit counts decoded glyphs, not bytes; a shorter row is accepted.
    if (glyphs.size() > art_columns)
      fail(p, line, std::to_string(glyphs.size()) + " glyphs, a row holds " + std::to_string(art_columns));
    p.glyphs.clear();
    for (size_t i = 0; i < glyphs.size(); ++i) {
      const int b = cp437_byte(glyphs[i]);
      if (b < 0) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(glyphs[i]));
        fail(p, line,
             "column " + std::to_string(i + 1) + ": " + code +
                 (glyphs[i] < 0x20 ? " is a control code" : " is not a code page 437 glyph"));
      }
      p.glyphs.push_back(static_cast<uint8_t>(b));
    }
    p.row_line = line;
    p.stage = 1;
    return;
  }
  // Digits are single bytes, so the body's size is compared with the number of glyphs, not with
  // the c| line's byte length. Trailing spaces of the c| line count as glyphs and need their
  // digits too.
  if (body.size() != p.glyphs.size()) {
    fail(p, line,
         std::to_string(body.size()) + (body.size() == 1 ? " digit" : " digits") + " for the " +
             std::to_string(p.glyphs.size()) + " glyphs of line " + std::to_string(p.row_line));
  }
  for (size_t i = 0; i < body.size(); ++i) {
    const int d = digit(body[i]);
    if (d < 0) fail(p, line, "column " + std::to_string(i + 1) + ": '" + body[i] + "' is not a digit 0-f");
  }
  if (kind == 'f') {
    p.foreground = body;
    p.stage = 2;
    return;
  }
  // Cells to the right of the last glyph keep the value this initialisation gives them.
  art_row row{};
  for (size_t i = 0; i < p.glyphs.size(); ++i) {
    const int fg = digit(p.foreground[i]);
    const int bg = digit(body[i]);
    // The foreground fills bits 0-3, the low three bits of the background digit bits 4-6, and its
    // 8 becomes the blink bit 7. Foreground e with background 9 gives 0x0E + 0x10 + 0x80 = 0x9E.
    row[i] = {p.glyphs[i], static_cast<uint8_t>(fg | (bg & 7) << 4 | (bg & 8 ? 0x80 : 0))};
  }
  p.doc.rows.push_back(row);
  p.row_line = 0;
  p.stage = 0;
}

void append_digit(std::string& out, int value) {
  out += "0123456789abcdef"[value & 15];
}

std::string field_text(const std::string& bytes) {
  std::string out;
  for (char b : bytes) utf8_append(out, cp437_glyph(static_cast<uint8_t>(b)));
  return out;
}

}  // namespace

art_document art_parse(const std::string& text, const std::string& name) {
  parser p{name, {}, {}, {}, {}, 0, 0};
  int line = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string current = text.substr(at, end - at);
    at = end + 1;
    // Skipped lines are counted as well, so the numbers in messages match those of a text editor.
    ++line;
    // With CR LF line ends the CR would otherwise count as one more glyph or digit.
    if (!current.empty() && current.back() == '\r') current.pop_back();
    // A # opens a comment only in the first column. Comments and blank lines may stand between the
    // three lines of a row, since they leave the stage alone.
    if (current.empty() || current[0] == '#') continue;
    if (current.size() >= 2 && current[1] == '|' &&
        (current[0] == 'c' || current[0] == 'f' || current[0] == 'b')) {
      row_line(p, line, current[0], current.substr(2));
    } else if (current.find_first_not_of(" \t") == std::string::npos) {
      continue;
    } else {
      header_line(p, line, current);
    }
  }
  // The text ended inside a row; the message points to its c| line, the last place known to belong
  // to it.
  if (p.stage != 0) {
    fail(p, p.row_line,
         std::string("row ") + std::to_string(p.doc.rows.size() + 1) + " has no " +
             (p.stage == 1 ? "f| and b| lines" : "b| line"));
  }
  static const char* const keys[4] = {"title", "author", "group", "date"};
  for (int k = 0; k < 4; ++k)
    if (!p.header[k]) throw art_error(name + ": no " + keys[k] + " line");
  if (p.doc.rows.size() > static_cast<size_t>(art_max_rows))
    throw art_error(name + ": " + std::to_string(p.doc.rows.size()) + " rows, at most " +
                    std::to_string(art_max_rows));
  // A member is not moved on return by itself; without std::move the rows and strings would be
  // copied.
  return std::move(p.doc);
}

std::string art_format(const art_document& doc) {
  std::string out = "title  " + field_text(doc.title) + "\nauthor " + field_text(doc.author) + "\ngroup  " +
                    field_text(doc.group) + "\ndate   " + field_text(doc.date) + "\n\n";
  for (const art_row& row : doc.rows) {
    int length = art_columns;
    // Drops spaces at the row's end that have neither background nor blink, whatever their
    // foreground. An all-blank row still writes its three bare prefixes, so the number of rows is
    // kept.
    while (length > 0 && row[length - 1].character == ' ' && (row[length - 1].attribute & 0xF0) == 0)
      --length;
    std::string c = "c|", f = "f|", b = "b|";
    for (int i = 0; i < length; ++i) {
      utf8_append(c, cp437_glyph(row[i].character));
      append_digit(f, row[i].attribute & 15);
      // The reverse of the packing in the parser: attribute 0x9E gives 1 from bits 4-6 plus 8 for
      // blink, hence digit 9.
      append_digit(b, (row[i].attribute >> 4 & 7) | (row[i].attribute & 0x80 ? 8 : 0));
    }
    out += c + "\n" + f + "\n" + b + "\n";
  }
  return out;
}
