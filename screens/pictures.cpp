// The pictures of menu 5: four shown whole (one of them in 50-row mode), three tall ones scrolled.
#include "commands/commands.h"
#include "commands/screen_reset.h"
#include "commands/state.h"
#include "console/video.h"
#include "screens/catalogue.h"
#include "screens/crunch.h"
#include "screens/pages.h"
#include "screens/transitions.h"

// Decodes a picture of menu 5 straight onto the visible page and waits for input, or hands a tall
// one to a scrolling viewer. The viewer decodes the whole image once into the off-screen area,
// then scrolls by moving offscreen_page one row and copying 25 rows from there to the visible
// page. picture_step and offscreen_page must move together; the viewer sets both before its loop,
// and the loop runs for as long as the scroll functions leave command_key at 0.
pictures_state pictures;

void pictures_reset() {
  pictures = {};
}

namespace {
constexpr uint16_t page_bytes = 4000;

void show_offscreen_rows() {
  far_copy(video_ram + visible_page, video_ram + offscreen_page, page_bytes);
}

void decode_visible(const screen_image& image) {
  screen_uncrunch(image.bytes, visible_page, image.length);
}
}  // namespace

void show_picture(int16_t item) {
  screen_reset();
  command_key = 0;
  mouse_wait_release();
  switch (item) {
    case 2:
    case 5:
    case 6:
      decode_visible(item == 2 ? image_picture2 : item == 5 ? image_picture5 : image_picture6);
      con_set_position(25, 21);
      show_continue_prompt();
      wait_any_input();
      break;
    case 1:
      con_set_video_mode_rows(-1, 50);
      con_cursor(0);
      decode_visible(image_picture1);
      // Clamped to row 25 when the display cannot show 50 rows.
      con_set_position(50, 21);
      show_continue_prompt();
      wait_any_input();
      break;
    case 3:
    case 4:
    case 7:
      tall_picture_viewer(item);
      // The key that ended the viewer is still in command_key; menu_dispatch would answer a Left
      // or Right found there by setting menu_item to 1.
      command_key = 0;
      break;
    default:
      break;
  }
  con_set_video_mode_rows(-1, 25);
}

void tall_picture_viewer(int16_t item) {
  command_key = 0;
  picture_step = 0;
  offscreen_page = offscreen_page_start;
  gesture_context = gesture_in_tall_picture;
  con_set_video_mode(8);
  con_clear(con_clear_page);
  con_set_video_mode(-1);
  con_clear(con_clear_page);
  con_cursor(0);
  const screen_image& image = item == 4 ? image_picture4 : item == 7 ? image_picture7 : image_picture3;
  screen_uncrunch(image.bytes, offscreen_page, image.length);
  // An image of 60 rows gives 35: after 35 steps down, rows 36 to 60 fill the screen.
  picture_last_step = static_cast<int16_t>(image.rows - 25);  // its last row at the screen's 25th
  show_offscreen_rows();
  // Up and Down scroll and clear the command; anything else ends the viewer.
  do {
    poll_step_tall_picture();
    if (command_key == key_up) picture_scroll_up();
    if (command_key == key_down) picture_scroll_down();
  } while (command_key == 0);
}

void picture_scroll_up() {
  if (picture_step > 0) {
    --picture_step;
    offscreen_page -= video_row_bytes;
    show_offscreen_rows();
  }
  // Cleared at the top row too, where nothing moved: a key left here would end the viewer's loop.
  command_key = 0;
}

void picture_scroll_down() {
  if (picture_step < picture_last_step) {
    ++picture_step;
    offscreen_page += video_row_bytes;
    show_offscreen_rows();
    // The prompt goes onto the visible page only, so the next scroll up copies picture rows over
    // it.
    if (picture_step == picture_last_step) {
      con_set_position(25, 21);
      show_continue_prompt();
    }
  }
  command_key = 0;
}
