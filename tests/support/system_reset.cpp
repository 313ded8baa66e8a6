#include "support/system_reset.h"

#include "commands/commands.h"
#include "commands/state.h"
#include "console/backend_headless.h"
#include "console/heap.h"
#include "console/input.h"
#include "console/process.h"
#include "console/stream.h"
#include "console/video.h"
#include "reader/data_file.h"
#include "reader/names.h"
#include "reader/viewer.h"
#include "screens/pages.h"
#include "screens/transitions.h"
#include "toolkit/box.h"

void system_reset() {
  data_file_reset();  // closes the data file first; the heap's reset then frees loaded lines
  streams_reset();    // any stream a run left open
  heap_reset();
  input_reset();
  con_reset();
  headless_start();
  process_reset();
  run_reset();
  commands_reset();
  transitions_reset();
  pictures_reset();
  box_style_reset();
  box_reset();
  names_reset();
  viewer_reset();
}
