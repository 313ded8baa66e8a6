// Screen rectangles written straight into video memory: saved, restored, framed, recoloured, blanked.
#include "toolkit/box.h"

#include "console/heap.h"
#include "console/output.h"
#include "console/process.h"
#include "console/text.h"
#include "console/video.h"

box_state box;

void box_reset() {
  box = {};
}

namespace {
uint8_t* cell_at(int16_t row, int16_t column) {
  return box.video + ((row - 1) * box.video_columns + (column - 1)) * 2;
}

uint8_t* saved_cells(saved_box* block) {
  return reinterpret_cast<uint8_t*>(block + 1);
}
const uint8_t* saved_cells(const saved_box* block) {
  return reinterpret_cast<const uint8_t*>(block + 1);
}
}  // namespace

saved_box* box_get(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  const int32_t row_bytes = (right - left + 1) * 2;
  const int32_t rows = bottom - top + 1;
  const int32_t size = rows * row_bytes + static_cast<int32_t>(sizeof(saved_box));
  auto* block =
      size > 0 && size <= 0xFFFF ? static_cast<saved_box*>(heap_alloc(static_cast<uint16_t>(size))) : nullptr;
  if (!block) {
    out_print("box_get(): malloc() failed\n");
    proc_exit(1);
  }
  *block = {top, left, bottom, right};
  box_video_detect();
  uint8_t* to = saved_cells(block);
  for (int16_t row = top; row <= bottom; ++row, to += row_bytes)
    far_copy(to, cell_at(row, left), static_cast<uint16_t>(row_bytes));
  return block;
}

void box_put(const saved_box* block) {
  const int32_t row_bytes = (block->right - block->left + 1) * 2;
  box_video_detect();
  const uint8_t* from = saved_cells(block);
  for (int16_t row = block->top; row <= block->bottom; ++row, from += row_bytes)
    far_copy(cell_at(row, block->left), from, static_cast<uint16_t>(row_bytes));
}

void box_put_free(saved_box* block) {
  box_put(block);
  heap_free(block);
}

void box_color(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  box_video_detect();
  const int32_t text = con_get_text_color();
  const int32_t background = con_get_bk_color();
  // Bit 4 of the text colour is the blink bit, which lands in bit 7 of the attribute.
  const auto attribute = static_cast<uint8_t>((text & 15) | ((((text & 16) >> 1) | background) << 4));
  for (int16_t row = top; row <= bottom; ++row)
    for (int16_t column = left; column <= right; ++column) cell_at(row, column)[1] = attribute;
}

// Clockwise from the top-left corner, each edge cell once; attributes stay.
void box_frame(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  box_video_detect();
  auto put = [](int16_t row, int16_t column, uint8_t character) { cell_at(row, column)[0] = character; };
  for (int16_t column = left; column < right; ++column) put(top, column, column == left ? 218 : 196);
  for (int16_t row = top; row < bottom; ++row) put(row, right, row == top ? 191 : 179);
  for (int16_t column = right; column > left; --column) put(bottom, column, column == right ? 217 : 196);
  for (int16_t row = bottom; row > top; --row) put(row, left, row == bottom ? 192 : 179);
}

// Through the console's text output, in the current colours; the window is the whole screen.
void box_clear(int16_t top, int16_t left, int16_t bottom, int16_t right) {
  char line[84];
  text_format(line, sizeof line, "%*s", right - left + 1, "");
  for (int16_t row = top; row <= bottom; ++row) {
    con_set_position(row, left);
    con_out_text(line);
  }
}

// Read once: later mode changes keep the segment and the column count found at the first use.
void box_video_detect() {
  if (box_style.video_segment != 0) return;
  const uint8_t mode = bios_data_area[0x49];
  if (mode <= 3) {
    box_style.video_segment = 0xB800;
  } else if (mode == 7) {
    box_style.video_segment = 0xB000;
  } else {
    proc_exit(1);
  }
  // The console has one text memory, which serves either segment.
  box.video = video_ram;
  box.video_columns = static_cast<int16_t>(bios_data_area[0x4A] | (bios_data_area[0x4B] << 8));
}
