// Menu 5: its labels, the titles shown on the status line.
// PLACEHOLDER (dotted) texts of the right lengths until the issue's own land.
#include "content/menu_texts.h"

const char* const menu5_labels[] = {
    "",
    "Label 5-1 ........",
    "Label 5-2 ..",
    "Label 5-3 ........",
    "Label 5-4 ......",
    "Label 5-5 ........",
    "Label 5-6 .......",
    "Label 5-7 .........",
    "",
    nullptr,
};

const char* const menu5_titles[10] = {
    nullptr,
    "Title 5-1 .................................",
    "Title 5-2 .......................",
    "Title 5-3 .......................",
    "Title 5-4 .......................",
    "Title 5-5 .......................",
    "Title 5-6 .......................",
    "Title 5-7 .......................",
};

const char* const menu5_authors[10] = {
    nullptr,
};
