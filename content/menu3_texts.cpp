// Menu 3: its labels, the titles shown on the status line and the authors.
// PLACEHOLDER (dotted) texts of the right lengths until the issue's own land.
#include "content/menu_texts.h"

const char* const menu3_labels[] = {
    "",
    "Label 3-1 ...........",
    "Label 3-2 ...........",
    "Label 3-3 ....................",
    "Label 3-4 ............",
    "Label 3-5 ..............",
    "Label 3-6 ................",
    "",
    nullptr,
};

const char* const menu3_titles[10] = {
    nullptr,
    "Title 3-1 ............................",
    "Title 3-2 ..................",
    "Title 3-3 ..................",
    "Title 3-4 ..................",
    "Title 3-5 ..................",
    "Title 3-6 ..................",
};

const char* const menu3_authors[10] = {
    nullptr,
    "Auth31............",
    "Auth32.........",
    "Auth33.........",
    "Auth34.........",
    "Auth35.........",
    "Auth36.........",
};
