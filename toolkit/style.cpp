// The toolkit's globals: the style record and the video memory it found.
#include "toolkit/box.h"
#include "toolkit/style.h"

box_style_record box_style;
box_state box;

void box_reset() {
  box_style = {};
  box = {};
}
