// Formatting into buffers and NUL-terminated texts.
#pragma once
#include <cstddef>
#include <cstdint>

// Formats "%*s", "%c" and "%3d%%" (printf rules) into a buffer of the given size.
int16_t text_format(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
char* text_copy(char* destination, const char* source);
uint16_t text_length(const char* text);
