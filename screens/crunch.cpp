// The crunched screen decoder: colour codes, row advances, runs and literals, straight into video_ram.
#include "screens/crunch.h"

#include "console/video.h"

namespace {
// Writes count cells of one character from byte offset at on; cells that would lie outside
// video_ram are dropped, so no image can write beyond it wherever it is decoded.
void fill_cells(int64_t at, int64_t count, uint8_t character, uint8_t attribute) {
  int64_t first = 0;
  if (at < 0) first = (-at + 1) / 2;
  int64_t last = count;
  if (at + 2 * count > video_ram_size) last = (video_ram_size - at) / 2;
  for (int64_t i = first; i < last; ++i) {
    // The offset first: a pointer formed before video_ram, even one moved back in, is undefined.
    uint8_t* c = video_ram + (at + 2 * i);
    c[0] = character;
    c[1] = attribute;
  }
}
}  // namespace

void screen_uncrunch(const uint8_t* source, int32_t destination, uint16_t length) {
  uint8_t attribute = 0;
  int64_t row_start = destination;  // wide enough for any image at any destination
  int64_t write = destination;
  // A run whose operands lie beyond the length is left undone: nothing past it is read.
  for (uint32_t i = 0; i < length;) {
    const uint8_t code = source[i++];
    if (code < 16) {
      attribute = static_cast<uint8_t>((attribute & 0xF0) | code);
    } else if (code < 24) {
      attribute = static_cast<uint8_t>((attribute & 0x8F) | ((code - 16) << 4));
    } else if (code == 24) {
      row_start += video_row_bytes;
      write = row_start;
    } else if (code == 25 || code == 26) {
      const uint32_t operands = code == 25 ? 1 : 2;
      if (length - i < operands) return;
      const int64_t count = source[i] + 1;
      const uint8_t character = code == 25 ? ' ' : source[i + 1];
      i += operands;
      fill_cells(write, count, character, attribute);
      write += 2 * count;
    } else if (code == 27) {
      attribute ^= 0x80;
    } else if (code >= 32) {
      fill_cells(write, 1, code, attribute);
      write += 2;
    }
  }
}
