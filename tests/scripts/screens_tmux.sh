#!/usr/bin/env bash
# The menus, the help page and a picture in a real terminal (tmux, 80 x 25): menu 1 open over
# the main screen after the start, Right through every menu and round to menu 1, F1 and back,
# a picture of menu 5 and back, the quit through "Are You Sure?".
set -u
export LC_ALL=C.UTF-8
prog=$1 build=$2
. "$(dirname "$0")/../support/tmux.sh"

# The character at row $1, column $2 (bash counts characters in a UTF-8 locale).
cell() {
  local line
  line=$(row "$1")
  printf '%s' "${line:$(($2 - 1)):1}"
}
# Waits for a menu's box: its top-left corner on row 11 at column $1, the screen at rest.
wait_menu_at() {
  for _ in $(seq 100); do
    [ "$(cell 11 "$1")" = "┌" ] && settle && return 0
    sleep 0.1
  done
  fail "no menu box at row 11, column $1"
}
# One key at a time: keys that arrive together count as typed ahead, and only the first is taken.
press() {
  for key in "$@"; do
    send "$key"
    sleep 0.2
  done
}

start_plain 80 25 "$prog"
wait_menu_at 1
wait_for "Program Notes"
row 25 | grep -q "∙■ .* ■∙" || fail "no status line on row 25"

for column in 13 26 44 58 64 1; do
  press Right
  wait_menu_at "$column"
done
wait_for "Program Notes"
row 12 | grep -qF "Are You Sure?" && fail "the quit menu stayed on the screen"

press F1
wait_for "Mouse Controls"
settle
[ "$(screen | grep -oF "Keyboard Commands" | wc -l)" = 2 ] || fail "the help page lacks a keyboard section"
screen | grep -qF "Program Notes" && fail "the menu stayed over the help page"
press Space
wait_menu_at 1
wait_for "Program Notes"

press Left
wait_menu_at 64
press Left Down Enter
wait_for "Press any key/mouse button to continue"
row 25 | grep -qF "Press any key/mouse button to continue" || fail "the picture's prompt is not on row 25"
press Space
wait_menu_at 58
row 25 | grep -qF "Press any key" && fail "the prompt stayed"

press Escape
wait_for "Are You Sure?"
press Enter
expect_restored
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status") after the quit"
echo ok
