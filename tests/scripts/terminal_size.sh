#!/usr/bin/env bash
# A terminal smaller than 80 x 25 gets a notice of the size needed; once it is large enough
# the screen is drawn, the program's state untouched; 50 rows where it has them, and the notice
# while the 50-row picture is up in fewer. Standard
# output to a file keeps the messages there while the screen works; with no terminal at all
# one line on stderr.
set -u
prog=$1 build=$2
. "$(dirname "$0")/../support/tmux.sh"

start_plain 80 24 "$prog"
wait_for "80 x 25"
screen | grep -qF "80 x 24" || fail "the notice does not give the size now"
send Down
sleep 0.3
tm resize-window -t t -x 100 -y 30
wait_for "Program Notes"
settle
down_line=$(screen | grep -F "■∙")
send Up
settle
[ "$(screen | grep -F "■∙")" != "$down_line" ] || fail "the key pressed under the notice was lost"
tm resize-window -t t -x 60 -y 30
wait_for "80 x 25"
tm resize-window -t t -x 80 -y 25
wait_for "Program Notes"
quit_program
expect_restored
kill_server
rm -f "$work/status" "$work/after"

# 50 rows where the terminal has them: the 50-row picture fills them, the rest stands centred.
start_plain 80 50 "$prog"
wait_for "Program Notes"
settle
[ -z "$(row 1)" ] || fail "the 25-row screen does not stand in the middle of 50 rows"
send Left
settle
send Left
settle
send Enter
sleep 1
settle
row 50 | grep -qF "continue" && [ -n "$(row 4)" ] || fail "the 50-row picture does not fill 50 rows"
send Enter
wait_for "Glass Harbor"
quit_program
expect_restored
kill_server
rm -f "$work/status" "$work/after"

# The 50-row picture in 25 rows: the notice of the size needed, the picture whole once the
# window has 50 rows, and a key still goes on from under the notice.
start_plain 80 25 "$prog"
wait_for "Program Notes"
settle
send Left
settle
send Left
settle
send Enter
wait_for "80 x 50"
screen | grep -qF "80 x 25" || fail "the notice does not give the size now"
screen | grep -qF "continue" && fail "the picture's prompt shows under the notice"
tm resize-window -t t -x 80 -y 50
sleep 0.5
settle
row 50 | grep -qF "continue" && [ -n "$(row 4)" ] || fail "the 50-row picture is not whole at 50 rows"
tm resize-window -t t -x 80 -y 25
wait_for "80 x 50"
send Enter
wait_for "Glass Harbor"
quit_program
expect_restored
kill_server
rm -f "$work/status" "$work/after"

# Standard output redirected: the messages go to the file as bytes.
start_plain 80 25 "$prog > $work/out.txt"
wait_for "Program Notes"
quit_program
expect_restored
grep -qF "Checking validity of data file. Please Wait." "$work/out.txt" || fail "the message did not reach the file"
if grep -q $'\e' "$work/out.txt"; then fail "escape sequences in the redirected output"; fi

# No terminal at all.
cd "$build" || exit 1
setsid "$prog" </dev/null >"$work/none.out" 2>"$work/none.err"
status=$?
[ "$status" != 0 ] || fail "no terminal, yet status 0"
[ "$(wc -l <"$work/none.err")" = 1 ] || fail "not one line on stderr: $(cat "$work/none.err")"
echo "terminal size: ok"
