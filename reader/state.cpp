// The globals of the article reader: the title and author tables and the loaded article.
#include "console/stream.h"
#include "reader/data_file.h"
#include "reader/names.h"

names_state names;
data_file_state data;

void names_reset() { names = {}; }

// Loaded lines are heap blocks: the heap's own reset releases them.
void data_file_reset() {
  if (data.data_file) stream_close(data.data_file);
  data = {};
}
