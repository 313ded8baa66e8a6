// Menu 2: its labels, the titles shown on the status line and the authors.
// PLACEHOLDER (dotted) texts of the right lengths until the issue's own land.
#include "content/menu_texts.h"

const char* const menu2_labels[] = {
    "",
    "Label 2-1 ......................",
    "Label 2-2 ........",
    "Label 2-3 ...............",
    "Label 2-4 ................",
    "Label 2-5 .........",
    "Label 2-6 ..................",
    "",
    nullptr,
};

const char* const menu2_titles[10] = {
    nullptr,
    "Title 2-1 ..........................",
    "Title 2-2 ................",
    "Title 2-3 ................",
    "Title 2-4 ................",
    "Title 2-5 ................",
    "Title 2-6 ................",
};

const char* const menu2_authors[10] = {
    nullptr,
    "Auth21............",
    "Auth22.........",
    "Auth23.........",
    "Auth24.........",
    "Auth25.........",
    "Auth26.........",
};
