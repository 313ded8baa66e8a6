// The pull-down menu: a framed box of labels under the menu bar, a highlight bar and a status line.
#include "toolkit/menu.h"

#include "commands/commands.h"
#include "commands/state.h"
#include "console/text.h"
#include "console/video.h"
#include "toolkit/box.h"

namespace {
struct menu_shape {
  int16_t top;
  int16_t left;
  const char* const* labels;
  int16_t entries;  // the two empty entries included
  int16_t width;    // of the longest entry
  int16_t items() const { return static_cast<int16_t>(entries - 2); }
  int16_t right() const { return static_cast<int16_t>(left + width + 3); }
  int16_t bottom() const { return static_cast<int16_t>(top + entries - 1); }
};

// Box, frame, shadow and labels; the highlight and the status line come with every pass.
void draw_box(const menu_shape& m) {
  con_set_text_color(box_style.frame_color);
  con_set_bk_color(box_style.box_background);
  box_clear(m.top, m.left, m.bottom(), m.right());
  box_frame(m.top, m.left, m.bottom(), m.right());
  if (box_style.shadow == 1) {
    con_set_text_color(8);
    con_set_bk_color(0);
    box_color(static_cast<int16_t>(m.bottom() + 1), static_cast<int16_t>(m.left + 2),
              static_cast<int16_t>(m.bottom() + 1), m.right());
    box_color(static_cast<int16_t>(m.top + 1), static_cast<int16_t>(m.right() + 1),
              static_cast<int16_t>(m.bottom() + 1), static_cast<int16_t>(m.right() + 2));
  }
  con_set_text_color(box_style.item_color);
  for (int16_t i = 1; i <= m.items(); ++i) {
    con_set_position(static_cast<int16_t>(m.top + i), static_cast<int16_t>(m.left + 2));
    con_out_text(m.labels[i]);
  }
}

void draw_highlight(const menu_shape& m, int16_t item) {
  for (int16_t i = 1; i <= m.items(); ++i) {
    con_set_bk_color(i == item ? box_style.highlight_background : box_style.box_background);
    con_set_text_color(i == item ? box_style.highlight_color : box_style.item_color);
    box_color(static_cast<int16_t>(m.top + i), static_cast<int16_t>(m.left + 1),
              static_cast<int16_t>(m.top + i), static_cast<int16_t>(m.right() - 1));
  }
}

// The decorated title starts at (80 - its length) / 2: three columns right of centre.
void draw_status_line(const char* text) {
  const char* title = text ? text : "";
  con_set_bk_color(0);
  box_clear(25, 1, 25, 79);
  const uint16_t length = text_length(title);
  con_set_position(25, static_cast<int16_t>(static_cast<uint16_t>(80 - length) / 2));
  con_set_text_color(12);
  con_out_text("\xF9\xFE ");
  con_out_text(title);
  con_out_text(" \xFE\xF9");
}
}  // namespace

int16_t menu_pull_down(int16_t top, int16_t left, const char* const* labels, int16_t& item,
                       const char* const* status_texts, void (*help)()) {
  const int16_t text_color = con_get_text_color();
  const int32_t bk_color = con_get_bk_color();
  const con_pair position = con_get_position();

  menu_shape m{top, left, labels, 0, 0};
  for (; labels[m.entries]; ++m.entries) {
    const auto length = static_cast<int16_t>(text_length(labels[m.entries]));
    if (static_cast<uint16_t>(length) > static_cast<uint16_t>(m.width)) m.width = length;
  }
  // An item the menu does not have would show a title from outside the table.
  if (item < 1 || item > m.items()) item = 1;

  saved_box* saved = box_style.shadow == 1 ? box_get(top, left, static_cast<int16_t>(m.bottom() + 1),
                                                     static_cast<int16_t>(m.right() + 2))
                                           : box_get(top, left, m.bottom(), m.right());
  draw_box(m);

  for (bool done = false; !done;) {
    // Reached from a neighbouring menu or by Esc: start at the first item.
    if (command_key == key_left || command_key == key_right || command_key == key_esc) item = 1;
    command_key = 0;
    draw_highlight(m, item);
    draw_status_line(status_texts[item]);
    while (command_key == 0) poll_step_menu();

    switch (command_key) {
      case key_right:
      case key_left:
      case key_esc:
        item = 0, done = true;
        break;
      case key_up:
        item = static_cast<int16_t>(item == 1 ? m.items() : item - 1);
        break;
      case key_down:
        item = static_cast<int16_t>(item == m.items() ? 1 : item + 1);
        break;
      case key_f1:
        help();
        draw_box(m);
        break;
      case key_home:
        item = 1;
        break;
      case key_end:
        item = m.items();
        break;
      case key_enter:
        done = true;
        break;
      default:
        break;
    }
  }

  con_set_position(position.row, position.column);
  con_set_text_color(text_color);
  con_set_bk_color(bk_color);
  box_put_free(saved);
  return command_key;
}
