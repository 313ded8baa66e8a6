// The texts: item titles and authors, menu m item i at [m][i] (null where an item has none).
#pragma once

extern const char* const content_titles[7][10];
extern const char* const content_authors[7][10];
