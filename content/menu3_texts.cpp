// Menu 3: its labels, the titles shown on the status line and the authors.
#include "content/menu_texts.h"

// Item order here must match the titles and authors below.
const char* const menu3_labels[] = {
    "",
    "A History of Text Art",
    "The Caller's Glossary",
    "Tutorial: Color by the Numbers",
    "Lettering in Box Lines",
    "BBS Life: Caller's Diary",
    "Scene Reports: The Regions",
    "",
    nullptr,
};

// The viewer draws the title from column 16 and the percentage at column 68 of the same row, which
// leaves 52 columns.
const char* const menu3_titles[10] = {
    nullptr,
    "Escape Artists: A History of Text Art",
    "The New Caller's Glossary",
    "Color by Numbers: The Codes Underneath",
    "Thin Lines: Box Character Lettering",
    "Seven Nights at the Other End",
    "Around the Dials: Regional Reports",
};

// These names also go into the header that article_save writes.
const char* const menu3_authors[10] = {
    nullptr,
    "Ferrotype",
    "Lumen Hex & Vesper",
    "Countess Cinnabar",
    "Firn",
    "Kindling",
    "Static Wren",
};
