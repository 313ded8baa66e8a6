// The built-in screens: eleven crunched images and the label lists of the six menus.
#pragma once
#include <cstdint>

struct screen_image {
  const uint8_t* bytes;  // inside screen_data
  uint16_t length;
  int16_t rows;  // the rows it spans down to its status line: 25 or 50 for a page, more for a tall picture
};

// The images one after another in storage order.
extern const uint8_t screen_data[];
extern const screen_image image_viewer_frame;
extern const screen_image image_main;
extern const screen_image image_help;
extern const screen_image image_picture1;
extern const screen_image image_picture5;
extern const screen_image image_picture4;
extern const screen_image image_picture6;
extern const screen_image image_picture7;
extern const screen_image image_picture2;
extern const screen_image image_picture3;
extern const screen_image image_credits;

// Menu n's list at index n - 1: an empty entry, the labels, an empty entry, null.
extern const char* const* const menu_label_lists[6];
