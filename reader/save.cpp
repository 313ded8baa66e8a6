#include "reader/save.h"

#include "commands/state.h"
#include "console/output.h"
#include "console/stream.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "reader/names.h"
#include "reader/viewer.h"

namespace {
constexpr const char* save_file_name = "Articles.Nx2";

// Code page 437: 254 the small filled square, 196 the horizontal line.
constexpr const char* record_issue = "\n                \xFE NoCTuRNiA Issue #2 - June, 1993 \xFE";
constexpr const char* record_article = "\n\xFE Article \xFE  ";
constexpr const char* record_author = "\n\xFE Author  \xFE  ";
constexpr const char* record_rule =
    "\n               "
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\n";

// The outcomes share row 25 and are never cleared, so each is padded to the longest: the last
// one always reads whole, with nothing of an earlier one behind it.
constexpr const char* message_written = "Writing Article to Article Text File             ";
constexpr const char* message_not_opened = "Unable to open the save file Articles.Nx2.       ";
constexpr const char* message_left_as_it_was = "Unable to write the article; file left as it was.";
constexpr const char* message_not_written = "Unable to write the article to Articles.Nx2.     ";

const char* name_of(const char* const (&table)[10], int16_t item) {
  return item >= 1 && item <= 9 && table[item] ? table[item] : "";
}

// The record: a line end first, so copies are one empty line apart. Stops at the first failed write.
bool write_record(stream* s, int16_t item) {
  const char* const head[] = {record_issue,
                              record_article,
                              name_of(article_titles, item),
                              record_author,
                              name_of(article_authors, item),
                              record_rule};
  for (const char* text : head)
    if (stream_write_text(text, s) != 0) return false;
  for (int16_t i = 0; i < article_line_count; ++i)
    if (stream_write_text(article_lines[i], s) != 0) return false;
  return true;
}

void report(const char* message) {
  con_set_position(25, 20);
  out_print(message);
}
}  // namespace

void article_save(int16_t item) {
  con_set_window(1, 1, 25, 80);
  if (stream* s = stream_open(save_file_name, "at")) {
    // The whole record or nothing: a record cut short (a full disk, a size limit) is taken back.
    const bool written = write_record(s, item) && stream_flush(s) == 0;
    const bool as_it_was = !written && stream_discard(s) == 0;
    const bool closed = stream_close(s) == 0;
    report(written && closed ? message_written : as_it_was ? message_left_as_it_was : message_not_written);
  } else {
    report(message_not_opened);
  }
  command_key = 0;
  viewer_text_window();
}
