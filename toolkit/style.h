// The toolkit's style record: colours, shadow and video segment.
#pragma once
#include <cstdint>

struct box_style_record {
  int16_t frame_color = 0;
  int16_t item_color = 0;
  int16_t highlight_color = 7;
  int32_t box_background = 7;
  int32_t highlight_background = 0;
  int16_t shadow = 1;
  uint16_t video_segment = 0;  // 0 until found
};
extern box_style_record box_style;
void box_style_reset();
