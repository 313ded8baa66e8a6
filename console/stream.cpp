// Text-mode file streams over POSIX files, read and written through a 512-byte buffer.
#include "console/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int buffer_size = 512;
constexpr int end_of_data = -1;

std::vector<stream*>& open_streams() {
  static std::vector<stream*> streams;
  return streams;
}

// The next stored byte, or -1; peek leaves it in place.
int raw_byte(stream* s, bool peek) {
  if (s->next == s->length) {
    s->buffer_start += s->length;
    s->next = s->length = 0;
    ssize_t n;
    do n = ::read(s->fd, s->buffer, buffer_size);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return end_of_data;
    s->length = static_cast<int>(n);
  }
  return peek ? s->buffer[s->next] : s->buffer[s->next++];
}

bool write_all(stream* s, const uint8_t* bytes, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(s->fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    bytes += w;
    n -= static_cast<size_t>(w);
    s->stored += w;
  }
  return true;
}

bool flush(stream* s) {
  if (!s->writing || s->next == 0) return !s->failed;
  if (!s->failed && !write_all(s, s->buffer, static_cast<size_t>(s->next))) s->failed = true;
  s->next = 0;
  return !s->failed;
}

void put(stream* s, uint8_t byte) {
  if (s->next == buffer_size) flush(s);
  s->buffer[s->next++] = byte;
}

bool known(stream* s) {
  auto& all = open_streams();
  return s && std::find(all.begin(), all.end(), s) != all.end();
}

}  // namespace

stream* stream_open(const char* name, const char* mode) {
  const bool append = std::strcmp(mode, "at") == 0;
  if (!append && std::strcmp(mode, "rt") != 0) return nullptr;
  // Past the file-size limit a write fails (EFBIG) and is reported like any failed write,
  // instead of the limit's signal ending the process.
  if (append) std::signal(SIGXFSZ, SIG_IGN);
  int fd;
  do
    // Opened without waiting: a pipe would otherwise block the open until the other end comes.
    fd = append ? ::open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666)
                : ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  // A text file is read to its end: only a regular file has one (a pipe or a device such as
  // /dev/zero would hang the reader). Appends go to a regular file or a character device;
  // a pipe or socket would take part of the text and could not give it back. A device stays
  // without waiting: one that cannot take the text fails the write.
  struct stat st {};
  const bool usable = ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || (append && S_ISCHR(st.st_mode)));
  if (!usable) {
    ::close(fd);
    return nullptr;
  }
  if (!append) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto* s = new (std::nothrow) stream;
  if (!s) {
    ::close(fd);
    return nullptr;
  }
  s->fd = fd;
  s->writing = append;
  s->regular = S_ISREG(st.st_mode);
  s->size_at_open = st.st_size;
  open_streams().push_back(s);
  return s;
}

int16_t stream_flush(stream* s) {
  if (!known(s)) return -1;
  return flush(s) ? 0 : -1;
}

int16_t stream_discard(stream* s) {
  if (!known(s) || !s->writing) return -1;
  s->next = 0;
  if (s->stored == 0) return 0;
  if (!s->regular) return -1;
  int result;
  do result = ::ftruncate(s->fd, s->size_at_open);
  while (result != 0 && errno == EINTR);
  if (result != 0) return -1;
  s->stored = 0;
  return 0;
}

int16_t stream_close(stream* s) {
  if (!known(s)) return -1;
  bool ok = flush(s);
  if (::close(s->fd) != 0) ok = false;
  auto& all = open_streams();
  all.erase(std::find(all.begin(), all.end(), s));
  delete s;
  return ok ? 0 : -1;
}

int16_t stream_read_byte_slow(stream* s) {
  if (!s || s->writing || s->at_end) return end_of_data;
  int c = raw_byte(s, false);
  if (c == 0x0D && raw_byte(s, true) == 0x0A) c = raw_byte(s, false);
  if (c == end_of_data || c == 0x1A) {
    s->at_end = true;
    return end_of_data;
  }
  return static_cast<int16_t>(c);
}

char* stream_read_line(char* buffer, int16_t n, stream* s) {
  if (n <= 0) return nullptr;
  int stored = 0;
  int c = 0;
  while (stored < n - 1) {
    // A run of plain bytes straight from the buffer, the position kept in locals: the line's
    // bytes may alias the stream's fields, which would reload them at every byte.
    if (s && s->next < s->length && !s->at_end) {
      const uint8_t* const from = s->buffer;
      int at = s->next;
      const int run_end = std::min(s->length, at + (n - 1 - stored));
      bool line_end = false;
      while (at < run_end) {
        const uint8_t b = from[at];
        if (b == 0x0D || b == 0x1A) break;
        ++at;
        buffer[stored++] = static_cast<char>(b);
        if (b == 0x0A) {
          line_end = true;
          break;
        }
      }
      s->next = at;
      if (line_end || stored == n - 1) break;
    }
    // A CR, a Ctrl-Z or a refill: the translated read decides.
    c = stream_read_byte(s);
    if (c == end_of_data) break;
    buffer[stored++] = static_cast<char>(c);
    if (c == 0x0A) break;
  }
  if (stored == 0 && c == end_of_data) return nullptr;
  buffer[stored] = '\0';
  return buffer;
}

int16_t stream_write_text(const char* text, stream* s) {
  if (!s || !s->writing) return -1;
  for (const auto* p = reinterpret_cast<const uint8_t*>(text); *p; ++p) {
    if (*p == 0x0A) put(s, 0x0D);
    put(s, *p);
  }
  return s->failed ? -1 : 0;
}

int16_t stream_seek(stream* s, int32_t offset, int16_t origin) {
  if (!known(s) || origin < 0 || origin > 2) return -1;
  if (s->writing) return flush(s) ? 0 : -1;
  off_t target = offset;
  if (origin == 1) target += s->buffer_start + s->next;
  if (origin == 2) {
    struct stat st {};
    if (::fstat(s->fd, &st) != 0) return -1;
    target += st.st_size;
  }
  if (target < 0 || ::lseek(s->fd, target, SEEK_SET) < 0) return -1;
  s->buffer_start = target;
  s->length = s->next = 0;
  s->at_end = false;
  return 0;
}

void streams_flush_all() {
  for (stream* s : open_streams()) flush(s);
}

void streams_reset() {
  for (stream* s : open_streams()) {
    ::close(s->fd);
    delete s;
  }
  open_streams().clear();
}
