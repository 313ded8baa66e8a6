// The backend for a web browser: the screen drawn on the page's canvas as the VGA drew it,
// keys, mouse and touch from the page's events, and every wait a rest that gives the browser
// its turn (the program's code runs unchanged, suspended at the pump and the delay unit).
#pragma once

// Installs the browser backend. The page calls the exported web_* functions with its events.
void web_start();
// The end of a run that quit: the page shows that the reader was left (a fatal end shows its
// message instead).
void web_quit();
