// The browser's keydown events as key words: scan codes by what a key does or where it sits,
// the character it types, and the keys left to the browser.
#include "console/web/web_keys.h"

#include <gtest/gtest.h>

TEST(WebKeys, KeyWordsOfBrowserKeys) {
  struct key_case {
    const char* key;
    const char* code;
    int modifiers;
    key_word expected;
  };
  const key_case cases[] = {
      {"Escape", "Escape", 0, 0x011B},
      {"Enter", "Enter", 0, 0x1C0D},
      {"Enter", "NumpadEnter", 0, 0x1C0D},
      {"F1", "F1", 0, 0x3B00},
      {"F10", "F10", 0, 0x4400},
      {"ArrowUp", "ArrowUp", 0, 0x4800},
      {"ArrowDown", "Numpad2", 0, 0x5000},  // the keypad with Num Lock off
      {"PageUp", "PageUp", 0, 0x4900},
      {"PageDown", "PageDown", 0, 0x5100},
      {"Home", "Home", 0, 0x4700},
      {"End", "End", 0, 0x4F00},
      {"ArrowLeft", "ArrowLeft", web_ctrl, 0x4B00},  // the named keys come with any modifier
      {"ArrowRight", "ArrowRight", web_shift, 0x4D00},
      {"a", "KeyA", 0, 0x1E61},
      {"A", "KeyA", web_shift, 0x1E41},
      {"q", "KeyA", 0, 0x1E71},  // another layout: the place's scan code, the layout's letter
      {"8", "Numpad8", 0, 0x4838},
      {" ", "Space", 0, 0x3920},
      {"\xC3\xA9", "Digit2", 0, 0x0300},  // a letter beyond ASCII: the key, no character
      {"r", "KeyR", web_ctrl, 0},         // the browser's shortcuts stay the browser's
      {"c", "KeyC", web_meta, 0},
      {"Shift", "ShiftLeft", web_shift, 0},
      {"Dead", "Quote", 0, 0},
      {"Unidentified", "", 0, 0},
  };
  for (const key_case& c : cases)
    EXPECT_EQ(web_key_word(c.key, c.code, c.modifiers), c.expected) << c.key << " " << c.code;
}
