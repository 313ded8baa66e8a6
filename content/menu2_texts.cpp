// Menu 2: its labels, the titles shown on the status line and the authors.
#include "content/menu_texts.h"

// The empty first entry puts the label of item n at index n.
const char* const menu2_labels[] = {
    "",
    "Scene News: The Word on the Wire",
    "Watching It Scroll",
    "Inside Pale Meridian's HQ",
    "Tutorial: Smoother Shading",
    "How to Join the Mag",
    "BBS Life: Midnight on Node 1",
    "",
    nullptr,
};

// Items 7 to 9 stay null; catalogue_fill_names copies only as many titles as menu_names counts, so
// a new one needs that count raised too.
const char* const menu2_titles[10] = {
    nullptr,
    "Scene News: Splits, Packs & Boards",
    "Watching It Scroll: Art at 2400 Baud",
    "Pale Meridian, Live and Unfiltered",
    "Four Blocks and Sixteen Colors",
    "Wanted: Writers, Artists, Couriers",
    "From Midnight to Dawn in the Chair",
};

// Entry 4 names the author of title 4.
const char* const menu2_authors[10] = {
    nullptr,
    "Static Wren",
    "Corvid Nightingale",
    "Vesper",
    "Lacuna",
    "Lumen Hex",
    "Mothwick",
};
