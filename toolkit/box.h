// Screen rectangles: save and restore, frame, recolour, blank. Rectangles are top, left, bottom, right
// from 1.
#pragma once
#include <cstdint>

#include "toolkit/style.h"

// A saved rectangle: its corners, then its cells row by row. Allocated by box_get.
struct saved_box {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
  // cells follow
};

struct box_state {
  int16_t video_columns = 0;
  uint8_t* video = nullptr;
};
extern box_state box;
void box_reset();

saved_box* box_get(int16_t top, int16_t left, int16_t bottom, int16_t right);
void box_put(const saved_box* block);
void box_put_free(saved_box* block);
void box_color(int16_t top, int16_t left, int16_t bottom, int16_t right);
void box_frame(int16_t top, int16_t left, int16_t bottom, int16_t right);
void box_clear(int16_t top, int16_t left, int16_t bottom, int16_t right);
void box_video_detect();
