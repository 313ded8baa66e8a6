/*
 * Keeps two texts: a running stream, and the notices placed on the current screen. Output on a
 * fresh screen drops the older notices; at the end, those still on the screen join the stream,
 * which is then turned into UTF-8.
 */
#include "console/kept_output.h"

#include "console/cp437.h"

namespace {
void end_line(std::string& text) {
  if (!text.empty() && text.back() != '\n') text += '\n';
}
}  // namespace

void con_keep_output(console_kept_output& kept, const char* text, console_output_place place, size_t limit) {
  // Tested before adding, so the last text accepted may pass limit by its whole length.
  if (kept.stream.size() + kept.placed.size() > limit) return;
  if (place.fresh) kept.placed.clear();
  if (!place.continues) {
    kept.placed += text;
    return;
  }
  if (place.fresh) end_line(kept.stream);
  kept.stream += text;
}

std::string con_kept_output_text(console_kept_output& kept, console_output_place place) {
  if (!place.fresh && !kept.placed.empty()) {
    end_line(kept.stream);
    kept.stream += kept.placed;
  }
  std::string out;
  for (const char byte : kept.stream) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '\n' || c == '\r') {
      out += static_cast<char>(c);
      continue;
    }
    char glyph[3];
    out.append(glyph, static_cast<size_t>(cp437_utf8(c, glyph)));
  }
  end_line(out);  // the shell's prompt starts on a line of its own
  kept = {};
  return out;
}
