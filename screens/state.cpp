// The globals of the screen images: the two pages and the picture viewer's scroll position.
#include "screens/pages.h"
#include "screens/transitions.h"

transitions_state transitions;
pictures_state pictures;

void transitions_reset() { transitions = {}; }
void pictures_reset() { pictures = {}; }
