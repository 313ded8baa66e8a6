// Menu 4: its labels, the titles shown on the status line and the authors.
#include "content/menu_texts.h"

// Five items, at indexes 1 to 5 between the empty entries.
const char* const menu4_labels[] = {
    "",
    "Ochre 2.10",
    "Halyard 1.6",
    "Cellmason 1.5 Beta Preview",
    "Lanternview 1.00",
    "Ravenstone BBS v2.1",
    "",
    nullptr,
};

// The index is the item number catalogue_open_item looks up, so reordering titles alone would put
// them above the wrong articles.
const char* const menu4_titles[10] = {
    nullptr,
    "Ochre 2.10: The ANSI Editor With a Shade Brush",
    "Halyard 1.6: Keeps the Colors, Drops the Rows",
    "Cellmason 1.5 Beta 3: Half Blocks and 50 Rows",
    "Lanternview 1.00: Modem Speed, Honestly Timed",
    "Ravenstone BBS 2.1: Every Screen Is Yours",
};

// A null among the counted entries would show as empty text.
const char* const menu4_authors[10] = {
    nullptr,
    "Countess Cinnabar",
    "Kiln Ghost",
    "Osric Pell",
    "Tallyman",
    "Hollow Arch",
};
