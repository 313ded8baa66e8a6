// The crunched screen format's decoder.
#pragma once
#include <cstdint>

// Decodes length bytes of a crunched image into video_ram, row 1 column 1 at byte offset destination.
void screen_uncrunch(const uint8_t* source, int32_t destination, uint16_t length);
