// The texts by menu and item: [menu][item], menus 1 to 6, null where an item has none.
#pragma once

extern const char* const* const content_titles[7];
extern const char* const* const content_authors[7];
