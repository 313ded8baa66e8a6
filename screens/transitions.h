// The two pages and the transitions that bring the off-screen page onto the visible one.
#pragma once
#include <cstdint>

inline constexpr int32_t offscreen_page_start = 8192;

// Transition modes: how present_page brings the off-screen page in.
enum : int16_t { transition_mode_scroll_in = 0, transition_mode_wipe_down = 1, transition_mode_glide = 3 };

struct transitions_state {
  int32_t visible_page = 0;  // byte offsets into video_ram
  int32_t offscreen_page = offscreen_page_start;
  int16_t transition_mode = transition_mode_scroll_in;
};
extern transitions_state transitions;
inline int32_t& visible_page = transitions.visible_page;
inline int32_t& offscreen_page = transitions.offscreen_page;
inline int16_t& transition_mode = transitions.transition_mode;
void transitions_reset();

void transition_delay();
void transition_wipe_down();
void transition_scroll_in();
void transition_glide_in();
void present_page();
void present_page_alternating();
