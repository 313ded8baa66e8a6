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
    "Title 1-1 ...................................",
    "Title 1-2 .........................",
    "Title 1-3 .........................",
    "Title 1-4 .........................",
};

const char* const menu1_authors[10] = {
    nullptr,
    "Auth11.....",
    "Auth12..",
    "Auth13..",
};
