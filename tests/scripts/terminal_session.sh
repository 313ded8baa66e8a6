#!/usr/bin/env bash
# The program in a real terminal (tmux): the first screen, a key, the viewer, Ctrl-C ignored,
# mouse buttons and a mouse gesture, the quit; the terminal left as it was found.
set -u
prog=$1 build=$2
. "$(dirname "$0")/../support/tmux.sh"

start_plain 80 25 "$prog"
wait_for "Program Notes"
settle
status_line=$(row 25)
[ -n "$status_line" ] || fail "no status line under the menu"

send Down
settle
[ "$(row 25)" != "$status_line" ] || fail "Down did not move the menu"

send Up
settle
[ "$(row 25)" = "$status_line" ] || fail "Up did not come back"
send Enter
wait_for "%"
settle
viewer=$(screen)
send C-c
sleep 0.5
[ -n "$(program_pid)" ] || fail "Ctrl-C ended the program"
[ "$(screen)" = "$viewer" ] || fail "Ctrl-C changed the viewer"
send 'C-\'
sleep 0.3
[ -n "$(program_pid)" ] || fail "Ctrl-\\ ended the program"

# The right button is Esc: back to the menus.
send_bytes $'\e[<2;40;12M'
send_bytes $'\e[<2;40;12m'
wait_for "Program Notes"
settle
[ "$(row 25)" = "$status_line" ] || fail "the menu did not come back at its item"

# Moving the mouse down through eleven rows moves the menu one item down.
for y in $(seq 13 24); do
  send_bytes $'\e[<35;40;'"$y"'M'
  sleep 0.03
done
settle
[ "$(row 25)" != "$status_line" ] || fail "a mouse gesture did not move the menu"

quit_program
expect_restored
[ "$(cat "$work/status")" = 0 ] || fail "a normal quit ended with status $(cat "$work/status")"
screen | grep -qF "Checking validity of data file. Please Wait." || fail "the start message is not in the shell"
echo "terminal session: ok"
