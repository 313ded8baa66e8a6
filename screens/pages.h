// Full-screen pages: the main screen, help, credits, and the pictures of menu 5.
#pragma once
#include <cstdint>

void show_main_screen();
void show_help_page();
void show_credits_page();
void show_continue_prompt();

struct pictures_state {
  int16_t picture_step = 0;
  int16_t picture_last_step = 0;
};
extern pictures_state pictures;
inline int16_t& picture_step = pictures.picture_step;
inline int16_t& picture_last_step = pictures.picture_last_step;
void pictures_reset();

void show_picture(int16_t item);
void tall_picture_viewer(int16_t item);
void picture_scroll_up();
void picture_scroll_down();
