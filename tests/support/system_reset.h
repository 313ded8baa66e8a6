// Every area of the system back to its start state, with the headless backend installed:
// where tests, fuzz targets and the replay tool begin a run.
#pragma once

void system_reset();
