// The style record: the colours and shadow every box and menu is drawn with.
#include "toolkit/style.h"

box_style_record box_style;

void box_style_reset() {
  box_style = {};
}
