// Every test starts from the start state of every area, with the headless backend installed.
#pragma once

// What proc_exit throws in tests instead of ending the process.
struct test_exit {
  int status;
};

// Resets every area; the test main calls it before each test.
void reset_all_areas();
