#include "art_encoder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t sauce_size = 128;
// PC colours 0-7 as the ANSI colour numbers of SGR 30-37 and 40-47.
constexpr int ansi_color[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct pen {
  int foreground = 7;  // 0-15
  int background = 0;  // 0-7
  bool blink = false;
};

void append(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// The codes that take the console from `now` to `want`; bold and blink go off only by a reset.
std::string select_graphics(const pen& now, const pen& want) {
  std::string parameters;
  auto add = [&](int p) { parameters += (parameters.empty() ? "" : ";") + std::to_string(p); };
  const bool reset = (now.foreground >= 8 && want.foreground < 8) || (now.blink && !want.blink);
  const pen from = reset ? pen{} : now;
  if (reset) add(0);
  if (want.foreground >= 8 && from.foreground < 8) add(1);
  if (want.blink && !from.blink) add(5);
  if ((want.foreground & 7) != (from.foreground & 7)) add(30 + ansi_color[want.foreground & 7]);
  if (want.background != from.background) add(40 + ansi_color[want.background]);
  return parameters.empty() ? "" : "\x1b[" + parameters + "m";
}

bool blank(const art_cell& c) {
  return c.character == ' ' && (c.attribute & 0xF0) == 0;
}

void put_field(std::vector<uint8_t>& out, const std::string& text, size_t size) {
  std::string field = text.substr(0, size);
  field.resize(size, ' ');
  append(out, field);
}

void put_number(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A SAUCE field as a source's header holds it: control codes (a NUL fill among them) become
// spaces, and the spaces at either end go, as a header line drops them.
std::string field_of(const uint8_t* at, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) text += static_cast<char>(at[i] < 0x20 ? ' ' : at[i]);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<uint8_t> art_encode(const art_document& doc) {
  std::vector<uint8_t> out;
  append(out, "\x1b[0m");
  pen now;
  for (size_t r = 0; r < doc.rows.size(); ++r) {
    const art_row& row = doc.rows[r];
    int length = art_columns;
    while (length > 0 && blank(row[length - 1])) --length;
    for (int c = 0; c < length; ++c) {
      const art_cell cell = row[c];
      pen want{cell.attribute & 15, cell.attribute >> 4 & 7, (cell.attribute & 0x80) != 0};
      // A space shows no foreground: it keeps the one there is, or the reset's when blink goes off.
      if (cell.character == ' ')
        want.foreground = now.blink && !want.blink ? pen{}.foreground : now.foreground;
      append(out, select_graphics(now, want));
      now = want;
      out.push_back(cell.character);
    }
    if (length < art_columns && r + 1 < doc.rows.size()) append(out, "\r\n");
  }
  append(out, "\x1b[0m");
  const auto data_size = static_cast<uint32_t>(out.size());
  out.push_back(0x1A);
  append(out, "SAUCE00");
  put_field(out, doc.title, art_title_size);
  put_field(out, doc.author, art_author_size);
  put_field(out, doc.group, art_group_size);
  put_field(out, doc.date, 8);
  put_number(out, data_size, 4);
  out.push_back(1);  // character art
  out.push_back(1);  // ANSi
  put_number(out, art_columns, 2);
  put_number(out, static_cast<uint32_t>(doc.rows.size()), 2);
  out.resize(out.size() + 4 + 1 + 1 + 22, 0);  // two unused numbers, no comments, no flags, no font
  return out;
}

art_document art_import(const std::vector<uint8_t>& ans, const std::string& name) {
  art_image image;
  try {
    image = ans_read(ans.data(), ans.size(), name);
  } catch (const crunch_error& e) {
    throw art_error(e.what());
  }
  art_document doc;
  size_t rows = image.rows.size();
  if (ans.size() >= sauce_size && std::memcmp(ans.data() + ans.size() - sauce_size, "SAUCE", 5) == 0) {
    const uint8_t* sauce = ans.data() + ans.size() - sauce_size;
    doc.title = field_of(sauce + 7, art_title_size);
    doc.author = field_of(sauce + 42, art_author_size);
    doc.group = field_of(sauce + 62, art_group_size);
    doc.date = field_of(sauce + 82, 8);
    const auto sauce_rows = static_cast<size_t>(sauce[98] | sauce[99] << 8);
    if (sauce_rows <= static_cast<size_t>(art_max_rows)) rows = std::max(rows, sauce_rows);
  }
  if (doc.date.size() != 8 || doc.date.find_first_not_of("0123456789") != std::string::npos)
    doc.date = "19930601";
  image.rows.resize(rows);
  for (size_t r = 0; r < rows; ++r) {
    for (int c = 0; c < art_columns; ++c) {
      if (image.rows[r][c].character < 0x20)
        throw art_error(name + ": row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) +
                        " holds control code " + std::to_string(image.rows[r][c].character) +
                        ", which a source cannot show");
    }
  }
  doc.rows = std::move(image.rows);
  return doc;
}
