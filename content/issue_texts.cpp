// The texts: the menu labels, the item titles and the authors.
// PLACEHOLDER texts (dotted) stand where the art and the articles have not landed yet.
#include "content/issue_texts.h"
#include "screens/catalogue.h"

namespace {

const char* const menu1_labels[] = {
    "",
    "Program Notes",
    "Editors Comments",
    "ANSI Art & Design",
    "ANSI Thanks....",
    "",
    nullptr,
};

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

const char* const menu6_labels[] = {
    "",
    "Are You Sure?",
    "No, Not Yet!",
    "",
    nullptr,
};

}  // namespace

const char* const* const menu_label_lists[6] = {menu1_labels, menu2_labels, menu3_labels,
                                                menu4_labels, menu5_labels, menu6_labels};

const char* const content_titles[7][10] = {
    {},
    {nullptr, "Title 1-1 ...................................", "Title 1-2 .........................", "Title 1-3 .........................", "Title 1-4 ........................."},
    {nullptr, "Title 2-1 ..........................", "Title 2-2 ................", "Title 2-3 ................", "Title 2-4 ................", "Title 2-5 ................", "Title 2-6 ................"},
    {nullptr, "Title 3-1 ............................", "Title 3-2 ..................", "Title 3-3 ..................", "Title 3-4 ..................", "Title 3-5 ..................", "Title 3-6 .................."},
    {nullptr, "Title 4-1 ....................................", "Title 4-2 ..........................", "Title 4-3 ..........................", "Title 4-4 ..........................", "Title 4-5 .........................."},
    {nullptr, "Title 5-1 .................................", "Title 5-2 .......................", "Title 5-3 .......................", "Title 5-4 .......................", "Title 5-5 .......................", "Title 5-6 .......................", "Title 5-7 ......................."},
    {nullptr, "Quit: Are you Sure?", "Quit: Are you Sure?"},
};

const char* const content_authors[7][10] = {
    {},
    {nullptr, "Auth11.....", "Auth12..", "Auth13.."},
    {nullptr, "Auth21............", "Auth22.........", "Auth23.........", "Auth24.........", "Auth25.........", "Auth26........."},
    {nullptr, "Auth31............", "Auth32.........", "Auth33.........", "Auth34.........", "Auth35.........", "Auth36........."},
    {nullptr, "Auth41...........", "Auth42........", "Auth43........", "Auth44........", "Auth45........"},
    {},
    {},
};
