// Text-mode file streams: "rt" reads with CR LF as LF and Ctrl-Z as the end, "at" appends LF as CR LF.
#pragma once
#include <cstdint>

// Open streams belong to this file's functions; the fields are here only so that the byte read's
// common case can be inlined at the caller, which a per-byte loop feels.
struct stream {
  int fd = -1;
  bool writing = false;
  uint8_t buffer[512];
  int length = 0;            // bytes in the buffer
  int next = 0;              // next unread (or first unwritten) byte
  int64_t buffer_start = 0;  // file offset of buffer[0] when reading
  bool at_end = false;       // end of data (file end, Ctrl-Z, read error) until a seek
  bool failed = false;       // a write did not store every byte
  bool regular = false;      // a regular file (not a device)
  int64_t size_at_open = 0;  // the file's size when the stream was opened
  int64_t stored = 0;        // bytes written to the file through this stream
};

stream* stream_open(const char* name, const char* mode);
// 0, or -1 when pending output could not be written; the stream is gone either way.
int16_t stream_close(stream* s);
// Everything but a plain byte waiting in the buffer: CR, Ctrl-Z, a refill, the end of data.
int16_t stream_read_byte_slow(stream* s);
// The next translated byte 0-255, or -1 at end of data or on a read error (until the next seek).
inline int16_t stream_read_byte(stream* s) {
  if (s && s->next < s->length && !s->at_end) {
    const uint8_t c = s->buffer[s->next];
    if (c != 0x0D && c != 0x1A) {
      ++s->next;
      return c;
    }
  }
  return stream_read_byte_slow(s);
}
// Up to n - 1 bytes through the first LF, NUL-terminated; null (buffer untouched) at end of data.
char* stream_read_line(char* buffer, int16_t n, stream* s);
// 0 when every byte was written, else -1.
int16_t stream_write_text(const char* text, stream* s);
// Writes out the pending output: 0 when the file holds everything written so far, else -1.
int16_t stream_flush(stream* s);
// Takes back everything written through an append stream: the pending output is dropped and
// the file cut back to the size it had when opened. 0 when the file is as it was, else -1.
int16_t stream_discard(stream* s);
// Origin 0 only is used; clears the end-of-data state. -1 on a bad origin or stream.
int16_t stream_seek(stream* s, int32_t offset, int16_t origin);

// Writes out what every open stream holds (the process end does this).
void streams_flush_all();
// The start state: every stream still open closed and forgotten, its pending output dropped.
void streams_reset();
