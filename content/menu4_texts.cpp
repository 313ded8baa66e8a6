// Menu 4: its labels, the titles shown on the status line and the authors.
// PLACEHOLDER (dotted) texts of the right lengths until the issue's own land.
#include "content/menu_texts.h"

const char* const menu4_labels[] = {
    "",
    "Label 4-1 ",
    "Label 4-2 .",
    "Label 4-3 ................",
    "Label 4-4 ......",
    "Label 4-5 .........",
    "",
    nullptr,
};

const char* const menu4_titles[10] = {
    nullptr,
    "Title 4-1 ....................................",
    "Title 4-2 ..........................",
    "Title 4-3 ..........................",
    "Title 4-4 ..........................",
    "Title 4-5 ..........................",
};

const char* const menu4_authors[10] = {
    nullptr,
    "Auth41...........",
    "Auth42........",
    "Auth43........",
    "Auth44........",
    "Auth45........",
};
