// The terminal's input decoder and the mouse pacing on any byte stream, cut into reads anywhere.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/terminal/terminal_input.h"
#include "console/terminal/terminal_pointer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  terminal_decoder decoder;
  decoder.extra_keys = {{"\x1bh", key_words::home}, {"\x1b[[Z", key_words::f10}};
  terminal_pointer pointer;
  terminal_pointer_units(pointer, 1 + data[0] % 16, 1 + data[0] / 16);
  std::vector<terminal_event> events;
  // The first byte picks where the reads end; every eighth read the Esc time runs out.
  const size_t cut = 1 + data[0] % 17;
  size_t at = 1, reads = 0;
  while (at < size) {
    const size_t n = cut < size - at ? cut : size - at;
    terminal_decode(decoder, reinterpret_cast<const char*>(data + at), n, events);
    at += n;
    if (++reads % 8 == 0) terminal_decode_flush(decoder, events);
    if (decoder.pending.size() > 128 + cut) std::abort();  // an unfinished tail never grows unbounded
  }
  terminal_decode_flush(decoder, events);
  if (terminal_decode_waiting(decoder)) std::abort();
  for (const terminal_event& e : events) {
    if (e.kind == terminal_event::kind_key && e.key == 0) std::abort();  // no key word of 0 is made up
    if (e.kind == terminal_event::kind_mouse) terminal_pointer_feed(pointer, e);
  }
  for (int i = 0; i < 64; ++i) {
    const terminal_pointer_step s = terminal_pointer_poll(pointer, i % 3 == 2);
    if (s.dx < -1 || s.dx > 1 || s.dy < -1 || s.dy > 1 || s.buttons > 3) std::abort();
  }
  return 0;
}
