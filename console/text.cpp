/*
 * Formats, copies and measures NUL-terminated texts through the C library, with lengths narrowed
 * to 16 bits.
 */
#include "console/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

int16_t text_format(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  // vsnprintf returns the untruncated length, so the result can exceed the buffer.
  return static_cast<int16_t>(n < 0 ? 0 : (n > 32767 ? 32767 : n));
}

char* text_copy(char* destination, const char* source) {
  return std::strcpy(destination, source);
}

uint16_t text_length(const char* text) {
  return static_cast<uint16_t>(std::strlen(text));
}
