// Text-mode file streams: "rt" reads with CR LF as LF and Ctrl-Z as the end, "at" appends LF as CR LF.
#pragma once
#include <cstdint>

struct stream;

stream* stream_open(const char* name, const char* mode);
// 0, or -1 when pending output could not be written; the stream is gone either way.
int16_t stream_close(stream* s);
// The next translated byte 0-255, or -1 at end of data or on a read error (until the next seek).
int16_t stream_read_byte(stream* s);
// Up to n - 1 bytes through the first LF, NUL-terminated; null (buffer untouched) at end of data.
char* stream_read_line(char* buffer, int16_t n, stream* s);
// 0 when every byte was written, else -1.
int16_t stream_write_text(const char* text, stream* s);
// Origin 0 only is used; clears the end-of-data state. -1 on a bad origin or stream.
int16_t stream_seek(stream* s, int32_t offset, int16_t origin);

// Writes out what every open stream holds (the process end does this).
void streams_flush_all();
