// The texts gathered by menu number.
#include "content/issue_texts.h"

#include "content/menu_texts.h"
#include "screens/catalogue.h"

// The lists differ in length, so each ends at its own null.
const char* const* const menu_label_lists[6] = {menu1_labels, menu2_labels, menu3_labels,
                                                menu4_labels, menu5_labels, menu6_labels};
// Indexed by menu number itself, unlike the labels; catalogue_fill_names turns away menu 0 before
// reaching the null slot.
const char* const* const content_titles[7] = {nullptr,     menu1_titles, menu2_titles, menu3_titles,
                                              menu4_titles, menu5_titles, menu6_titles};
// Same menu order as content_titles, since one index picks from both.
const char* const* const content_authors[7] = {nullptr,      menu1_authors, menu2_authors, menu3_authors,
                                               menu4_authors, menu5_authors, menu6_authors};
