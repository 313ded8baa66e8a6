// The texts, one file per menu (content/menu<m>_texts.cpp).
#pragma once

extern const char* const menu1_labels[];      // "", the labels, "", null
extern const char* const menu1_titles[10];     // [item], null where unset
extern const char* const menu1_authors[10];
extern const char* const menu2_labels[];      // "", the labels, "", null
extern const char* const menu2_titles[10];     // [item], null where unset
extern const char* const menu2_authors[10];
extern const char* const menu3_labels[];      // "", the labels, "", null
extern const char* const menu3_titles[10];     // [item], null where unset
extern const char* const menu3_authors[10];
extern const char* const menu4_labels[];      // "", the labels, "", null
extern const char* const menu4_titles[10];     // [item], null where unset
extern const char* const menu4_authors[10];
extern const char* const menu5_labels[];      // "", the labels, "", null
extern const char* const menu5_titles[10];     // [item], null where unset
extern const char* const menu5_authors[10];
extern const char* const menu6_labels[];      // "", the labels, "", null
extern const char* const menu6_titles[10];     // [item], null where unset
extern const char* const menu6_authors[10];
