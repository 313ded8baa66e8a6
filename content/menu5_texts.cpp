// Menu 5: the seven pictures by name, with their captions for the status line.
#include "content/menu_texts.h"

const char* const menu5_labels[] = {
    "",
    "Nocturnia #2 Promo",
    "Glass Harbor",
    "Thornwood Archives",
    "Kittiwake Beacon",
    "Starlit Arcade BBS",
    "The Cinder Cellar",
    "The Hollow Moon BBS",
    "",
    nullptr,
};

const char* const menu5_titles[10] = {
    nullptr,
    "Nocturnia #2 in fifty lines, by Tarnish",
    "Glass Harbor BBS, drawn by Lanternfish",
    "Thornwood Archives: scroll down the old oak",
    "Kittiwake Beacon: climb down the lighthouse",
    "Starlit Arcade BBS: the doors never close",
    "The Cinder Cellar BBS, stoked by Drystone",
    "The Hollow Moon: scroll down to the lake",
};

// Pictures have no authors: the captions credit the artists.
const char* const menu5_authors[10] = {
    nullptr,
};
