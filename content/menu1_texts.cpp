// Menu 1: its labels, the titles shown on the status line and the authors.
#include "content/menu_texts.h"

const char* const menu1_labels[] = {
    "",
    "Program Notes",
    "Editors Comments",
    "ANSI Art & Design",
    "ANSI Thanks....",
    "",
    nullptr,
};

const char* const menu1_titles[10] = {
    nullptr,
    "Program Notes: Keys, Mouse and Saving",
    "Editors Comments: Number Two and Our Boards",
    "ANSI Art & Design: One Logon, Taken Apart",
    "ANSI Thanks: The People Who Made Nocturnia #2",
};

// Item 4 is the credits page: a title and no author.
const char* const menu1_authors[10] = {
    nullptr,
    "Gallnut",
    "Vesper",
    "Juniper Ash",
};
