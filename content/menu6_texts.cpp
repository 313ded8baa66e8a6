// Menu 6: its labels, the titles shown on the status line.
#include "content/menu_texts.h"

const char* const menu6_labels[] = {
    "",
    "Are You Sure?",
    "No, Not Yet!",
    "",
    nullptr,
};

const char* const menu6_titles[10] = {
    nullptr,
    "Quit: Are you Sure?",
    "Quit: Are you Sure?",
};

const char* const menu6_authors[10] = {
    nullptr,
};
