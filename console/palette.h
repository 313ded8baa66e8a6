// The VGA text palette as 0xRRGGBB and its character blink, the ones every display of the console
// shows: brown is a dimmed yellow, not dark yellow.
#pragma once
#include <cstdint>

inline constexpr uint32_t vga_palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The character blink, shown alike everywhere: 16 frames on, 16 off at 70 frames a second.
inline constexpr int vga_blink_half_ms = 229;
inline bool vga_blink_visible(int64_t ms) {
  return ms / vga_blink_half_ms % 2 == 0;
}
