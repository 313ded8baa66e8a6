// Timing for the benchmark programs.
#pragma once
#include <algorithm>
#include <chrono>

// The fastest of several timed runs, each repeated until it lasts long enough to measure.
template <typename F>
double microseconds_per_call(F&& work) {
  double best = 1e300;
  for (int run = 0; run < 7; ++run) {
    int calls = 0;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::duration<double, std::micro> spent{};
    do {
      work();
      ++calls;
      spent = std::chrono::steady_clock::now() - start;
    } while (spent.count() < 50000);
    best = std::min(best, spent.count() / calls);
  }
  return best;
}
