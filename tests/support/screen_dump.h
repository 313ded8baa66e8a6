// Screen expectations for tests: rows of video_ram as text (code page 437 shown as UTF-8)
// and their attributes.
#pragma once
#include <cstdint>
#include <string>

// Rows top..bottom, columns left..right (from 1) of the page at byte offset base; each row
// is preceded by '\n', so an expectation reads as a raw string starting on its own line.
std::string screen_rows(int top, int left, int bottom, int right, int32_t base = 0);
// The attributes of the same cells as runs, one line a row: "0F*5 07*75".
std::string screen_attrs(int top, int left, int bottom, int right, int32_t base = 0);
// One cell's character and attribute.
uint8_t screen_char(int row, int column, int32_t base = 0);
uint8_t screen_attr(int row, int column, int32_t base = 0);
// The text of a UTF-8 string in code page 437 bytes (for writing expectations as glyphs).
std::string cp437_from_utf8(const std::string& text);
