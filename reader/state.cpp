// The globals of the article reader: the title and author tables and the loaded article.
#include "console/heap.h"
#include "console/stream.h"
#include "reader/data_file.h"
#include "reader/names.h"

names_state names;
data_file_state data;

void names_reset() { names = {}; }

void data_file_reset() {
  if (data.data_file) stream_close(data.data_file);
  for (int i = 0; i < data.article_line_count && i < article_line_capacity; ++i) heap_free(data.article_lines[i]);
  data = {};
}
