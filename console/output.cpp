// Standard output: on the console a teletype at the hardware cursor, elsewhere the bytes.
#include "console/output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "console/backend.h"
#include "console/video.h"

namespace {

// On the last row the cursor stays and the page scrolls under it.
void teletype_down() {
  if (con.cursor_row < con.rows) {
    ++con.cursor_row;
    return;
  }
  // The whole screen moves up; the new last row is blank.
  std::copy(video_ram + video_row_bytes, video_ram + con.rows * video_row_bytes, video_ram);
  // A cell is a character byte, then its attribute: with 25 rows of 160 bytes, bytes 3840 to 3999
  // become blanks.
  for (int i = (con.rows - 1) * video_row_bytes; i < con.rows * video_row_bytes; i += 2) {
    video_ram[i] = ' ';
    video_ram[i + 1] = 0x07;
  }
}

void teletype(unsigned char c) {
  if (c == 0x0D) {
    con.cursor_column = 1;
  } else if (c == 0x0A) {
    teletype_down();
  } else {
    // Clamped so that a cursor off the page still writes inside it; row 2, column 3 is byte (80 +
    // 2) * 2 = 164.
    const int row = std::clamp<int>(con.cursor_row, 1, con.rows);
    const int column = std::clamp<int>(con.cursor_column, 1, 80);
    video_ram[((row - 1) * 80 + (column - 1)) * 2] = c;  // the cell keeps its attribute
    if (column < 80) {
      con.cursor_column = static_cast<int16_t>(column + 1);
    } else {
      // Wraps at once, so a line end after exactly 80 characters leaves an empty row.
      con.cursor_column = 1;
      teletype_down();
    }
  }
}

}  // namespace

void out_print(const char* text) {
  con_backend->message(text, con_output_place());
  std::string bytes;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    // A line feed alone moves down in the same column; the added carriage return brings it back to
    // column 1.
    if (*p == 0x0A) bytes += '\r';
    bytes += static_cast<char>(*p);
  }
  if (con_backend->stdout_is_console()) {
    for (char c : bytes) teletype(static_cast<unsigned char>(c));
    con.output_row = con.cursor_row;
    con.output_column = con.cursor_column;
    con.output_fresh = false;
    return;
  }
  size_t done = 0;
  // A partial write resumes where it stopped; any failure but an interruption drops the rest.
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}
