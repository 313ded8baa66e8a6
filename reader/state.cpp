// The globals of the article reader: the title and author tables, the loaded article, the viewer.
#include "console/stream.h"
#include "reader/data_file.h"
#include "reader/names.h"
#include "reader/viewer.h"

names_state names;
data_file_state data;

void names_reset() {
  names = {};
}

// Loaded lines are heap blocks: the heap's own reset releases them.
void data_file_reset() {
  if (data.data_file) stream_close(data.data_file);
  data = {};
}

viewer_state viewer;

void viewer_reset() {
  viewer = {};
}
