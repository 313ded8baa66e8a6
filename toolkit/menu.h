// The pull-down menu of the menu bar.
#pragma once
#include <cstdint>

// Opens the menu with its box at (top, left), labels as a null-ended list framed by two empty
// entries; item is the current item on entry and the chosen one (or 0) on return. The status
// line shows status_texts[item] (null: empty); F1 runs help, after which the menu draws its
// box again over what help left on the screen. Returns the key that closed it: key_enter with
// an item chosen, or key_left, key_right or key_esc with item 0.
int16_t menu_pull_down(int16_t top, int16_t left, const char* const* labels, int16_t& item,
                       const char* const* status_texts, void (*help)());
