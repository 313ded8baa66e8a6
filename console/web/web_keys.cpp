#include "console/web/web_keys.h"

#include <cstring>

namespace {

struct named_key {
  const char* key;
  uint8_t scan;
  uint8_t character;
};
// Keys known by what they do, wherever they sit (the keypad's with Num Lock off among them).
constexpr named_key named_keys[] = {
    {"Escape", 0x01, 0x1B}, {"Backspace", 0x0E, 0x08}, {"Tab", 0x0F, 0x09}, {"Enter", 0x1C, 0x0D},
    {"F1", 0x3B, 0},        {"F2", 0x3C, 0},           {"F3", 0x3D, 0},     {"F4", 0x3E, 0},
    {"F5", 0x3F, 0},        {"F6", 0x40, 0},           {"F7", 0x41, 0},     {"F8", 0x42, 0},
    {"F9", 0x43, 0},        {"F10", 0x44, 0},          {"F11", 0x85, 0},    {"F12", 0x86, 0},
    {"Home", 0x47, 0},      {"ArrowUp", 0x48, 0},      {"PageUp", 0x49, 0}, {"ArrowLeft", 0x4B, 0},
    {"Clear", 0x4C, 0},     {"ArrowRight", 0x4D, 0},   {"End", 0x4F, 0},    {"ArrowDown", 0x50, 0},
    {"PageDown", 0x51, 0},  {"Insert", 0x52, 0},       {"Delete", 0x53, 0},
};

struct placed_key {
  const char* code;
  uint8_t scan;
};
// Keys that type characters, by where they sit on a PC keyboard (scan code set 1).
constexpr placed_key placed_keys[] = {
    {"Digit1", 0x02},         {"Digit2", 0x03},        {"Digit3", 0x04},       {"Digit4", 0x05},
    {"Digit5", 0x06},         {"Digit6", 0x07},        {"Digit7", 0x08},       {"Digit8", 0x09},
    {"Digit9", 0x0A},         {"Digit0", 0x0B},        {"Minus", 0x0C},        {"Equal", 0x0D},
    {"KeyQ", 0x10},           {"KeyW", 0x11},          {"KeyE", 0x12},         {"KeyR", 0x13},
    {"KeyT", 0x14},           {"KeyY", 0x15},          {"KeyU", 0x16},         {"KeyI", 0x17},
    {"KeyO", 0x18},           {"KeyP", 0x19},          {"BracketLeft", 0x1A},  {"BracketRight", 0x1B},
    {"KeyA", 0x1E},           {"KeyS", 0x1F},          {"KeyD", 0x20},         {"KeyF", 0x21},
    {"KeyG", 0x22},           {"KeyH", 0x23},          {"KeyJ", 0x24},         {"KeyK", 0x25},
    {"KeyL", 0x26},           {"Semicolon", 0x27},     {"Quote", 0x28},        {"Backquote", 0x29},
    {"Backslash", 0x2B},      {"KeyZ", 0x2C},          {"KeyX", 0x2D},         {"KeyC", 0x2E},
    {"KeyV", 0x2F},           {"KeyB", 0x30},          {"KeyN", 0x31},         {"KeyM", 0x32},
    {"Comma", 0x33},          {"Period", 0x34},        {"Slash", 0x35},        {"NumpadMultiply", 0x37},
    {"Space", 0x39},          {"Numpad7", 0x47},       {"Numpad8", 0x48},      {"Numpad9", 0x49},
    {"NumpadSubtract", 0x4A}, {"Numpad4", 0x4B},       {"Numpad5", 0x4C},      {"Numpad6", 0x4D},
    {"NumpadAdd", 0x4E},      {"Numpad1", 0x4F},       {"Numpad2", 0x50},      {"Numpad3", 0x51},
    {"Numpad0", 0x52},        {"NumpadDecimal", 0x53}, {"NumpadDivide", 0x35}, {"IntlBackslash", 0x56},
};

key_word word(uint8_t scan, uint8_t character) {
  return static_cast<key_word>(scan << 8 | character);
}

}  // namespace

key_word web_key_word(const char* key, const char* code, int modifiers) {
  for (const named_key& k : named_keys)
    if (std::strcmp(key, k.key) == 0) return word(k.scan, k.character);
  if (modifiers & (web_ctrl | web_alt | web_meta)) return 0;
  // A printable key types one character; the program sees only plain ASCII among them.
  const size_t length = std::strlen(key);
  if (length == 0 || (length > 1 && static_cast<unsigned char>(key[0]) < 0x80)) return 0;
  const uint8_t character = length == 1 ? static_cast<uint8_t>(key[0]) : 0;
  for (const placed_key& k : placed_keys)
    if (std::strcmp(code, k.code) == 0) return word(k.scan, character);
  return 0;
}
