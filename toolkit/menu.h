// The pull-down menu of the menu bar.
#pragma once
#include <cstdint>

// Opens the menu with its box at (top, left), labels as a null-ended list framed by two empty
// entries; item is the current item on entry and the chosen one (or 0) on return.
void menu_pull_down(int16_t top, int16_t left, const char* const* labels, int16_t& item);
