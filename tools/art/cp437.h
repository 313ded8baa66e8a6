// Code page 437 glyphs as the Unicode characters a text editor shows, and UTF-8 both ways.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The glyph of a byte 0x20-0xFF (0x7F is the house, 0xFF the no-break space).
char32_t cp437_glyph(uint8_t byte);
// The byte of a glyph, or -1 when code page 437 has none (control codes 0x00-0x1F have none).
int cp437_byte(char32_t glyph);

// Decodes UTF-8; false on a malformed sequence.
bool utf8_decode(const std::string& text, std::vector<char32_t>& out);
void utf8_append(std::string& out, char32_t glyph);
