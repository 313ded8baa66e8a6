/*
 * Translates a browser key event into a key word through two tables searched in turn. The first
 * matches the event's key name and gives a finished word whatever the modifiers; the second
 * matches the physical code and joins its scan code to the typed character. Between the two
 * searches, modifier shortcuts and unlisted ASCII key names drop out with 0. Nothing is kept
 * between calls.
 */
#include "console/web/web_keys.h"

#include <cstring>

#include "console/keys.h"

namespace {

struct named_key {
  const char* key;
  key_word word;
};
namespace k = key_words;
// Keys known by what they do, wherever they sit (the keypad's with Num Lock off among them).
constexpr named_key named_keys[] = {
    {"Escape", k::esc},
    {"Backspace", k::backspace},
    {"Tab", k::tab},
    {"Enter", k::enter},
    {"F1", k::function(1)},
    {"F2", k::function(2)},
    {"F3", k::function(3)},
    {"F4", k::function(4)},
    {"F5", k::function(5)},
    {"F6", k::function(6)},
    {"F7", k::function(7)},
    {"F8", k::function(8)},
    {"F9", k::function(9)},
    {"F10", k::function(10)},
    {"F11", k::function(11)},
    {"F12", k::function(12)},
    {"Home", k::home},
    {"ArrowUp", k::up},
    {"PageUp", k::page_up},
    {"ArrowLeft", k::left},
    {"Clear", k::center},
    {"ArrowRight", k::right},
    {"End", k::end},
    {"ArrowDown", k::down},
    {"PageDown", k::page_down},
    {"Insert", k::insert},
    {"Delete", k::del},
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
  // Scan code in the high byte, character in the low one: KeyA typing "a" gives 0x1E61.
  return static_cast<key_word>(scan << 8 | character);
}

}  // namespace

key_word web_key_word(const char* key, const char* code, int modifiers) {
  // Must come first: keypad 7 with Num Lock off arrives as "Home" and ends here, while with Num
  // Lock on it arrives as "7" and becomes 0x4737 below.
  for (const named_key& named : named_keys)
    if (std::strcmp(key, named.key) == 0) return named.word;
  // Shift is not tested, because key already holds the shifted character.
  if (modifiers & (web_ctrl | web_alt | web_meta)) return 0;
  // A printable key types one character; the program sees only plain ASCII among them.
  const size_t length = std::strlen(key);
  // Length counts UTF-8 bytes: "Shift" is long and starts with ASCII, so it is refused, while "é"
  // is two bytes starting above 0x7F and passes.
  if (length == 0 || (length > 1 && static_cast<unsigned char>(key[0]) < 0x80)) return 0;
  // A non-ASCII character keeps its scan code with character 0: "é" typed on Digit2 gives 0x0300.
  const uint8_t character = length == 1 ? static_cast<uint8_t>(key[0]) : 0;
  for (const placed_key& k : placed_keys)
    if (std::strcmp(code, k.code) == 0) return word(k.scan, character);
  // A character whose code is not in the table gives 0 as well.
  return 0;
}
