// The three transitions that bring the off-screen page onto the visible one, and their pacing.
#include "screens/transitions.h"

#include "console/video.h"

transitions_state transitions;

void transitions_reset() {
  transitions = {};
}

namespace {
constexpr int32_t page_bytes = 4000;

// One step: wait its delay units, then copy the first n bytes of the off-screen page to at.
void step(int units, int32_t at, int32_t n) {
  for (int u = 0; u < units; ++u) transition_delay();
  far_copy(video_ram + visible_page + at, video_ram + offscreen_page, static_cast<uint16_t>(n));
}
}  // namespace

// The backend brings the display in step and pauses one fixed short unit.
void transition_delay() {
  con_delay_unit();
}

void transition_wipe_down() {
  for (int32_t k = 1; k <= 25; ++k) step(1, 0, video_row_bytes * k);
}

void transition_scroll_in() {
  for (int32_t k = 1; k <= 25; ++k) step(1, page_bytes - video_row_bytes * k, video_row_bytes * k);
}

// Ten cells a step, slowing down in four phases: 100 + 100 + 90 + 80 delay units.
void transition_glide_in() {
  for (int32_t k = 1; k <= 200; ++k) {
    const int units = k <= 100 ? 1 : k <= 150 ? 2 : k <= 180 ? 3 : 4;
    step(units, page_bytes - 20 * k, 20 * k);
  }
}

void present_page() {
  if (transition_mode == transition_mode_scroll_in) {
    transition_scroll_in();
  } else if (transition_mode == transition_mode_wipe_down) {
    transition_wipe_down();
  }
  if (transition_mode == transition_mode_glide) {
    transition_glide_in();
    transition_mode = transition_mode_scroll_in;
  }
}

void present_page_alternating() {
  if (transition_mode == transition_mode_scroll_in) {
    transition_mode = transition_mode_wipe_down;
    transition_scroll_in();
  } else if (transition_mode == transition_mode_wipe_down) {
    transition_mode = transition_mode_scroll_in;
    transition_wipe_down();
  }
}
