#!/usr/bin/env bash
# Every way out leaves the terminal as found: SIGTERM, SIGHUP, a crash signal, a fatal
# message; without an alternate screen the shell finds a clean screen; Ctrl-Z suspends with the
# terminal restored and fg draws the screen anew.
set -u
prog=$1 build=$2
. "$(dirname "$0")/../support/tmux.sh"

for signal in TERM HUP SEGV; do
  start_plain 80 25 "$prog"
  wait_for "Program Notes"
  [ "$(modes)" != "0 0 0 0 0 1" ] || fail "the program took no modes (alternate screen, mouse)"
  kill -"$signal" "$(program_pid)"
  expect_restored
  kill_server
  rm -f "$work/status" "$work/after"
done

# A fatal message (no data file): the message stays readable in the shell after the end.
empty=$(mktemp -d)
tm new-session -d -s t -x 80 -y 25 -c "$empty" \
  "stty -g > $work/before; $prog ; echo \$? > $work/status; stty -g > $work/after; sleep 600"
expect_restored
[ "$(cat "$work/status")" != 0 ] || fail "a failed start reported success"
screen | grep -qF "Unable to open data file." || fail "the fatal message is not in the shell"
rmdir "$empty"
kill_server
rm -f "$work/status" "$work/after"

# An invalid data file: its message starts a line of its own, not after the progress marks.
bad=$(mktemp -d)
cp "$build/data.txt" "$bad/data.txt"
printf x >>"$bad/data.txt"
tm new-session -d -s t -x 80 -y 25 -c "$bad" \
  "stty -g > $work/before; $prog ; echo \$? > $work/status; stty -g > $work/after; sleep 600"
expect_restored
screen | grep -q "^This data file is invalid. Cannot view Nocturnia." ||
  fail "the invalid-file message does not start a line of its own"
rm -rf "$bad"
kill_server
rm -f "$work/status" "$work/after"

# No alternate screen (tmux told to ignore it, as screen does by default): the shell finds the
# screen cleared, and the messages at its top, each on a line of its own; nothing of the art.
tm new-session -d -s t -x 80 -y 25 -c "$build" "until [ -e $work/go ]; do sleep 0.05; done; echo the shell before;
  stty -g > $work/before; $prog ; echo \$? > $work/status; stty -g > $work/after; sleep 600"
tm set -wg alternate-screen off
touch "$work/go"
wait_for "Program Notes"
quit_program
expect_restored
row 1 | grep -q "^Checking validity of data file. Please Wait.$" || fail "the messages do not start at the top"
row 2 | grep -q '^\.\.*$' || fail "the progress marks are not on a line of their own"
[ "$(screen | grep -c .)" = 2 ] || fail "more than the messages is left on the screen"
kill_server
rm -f "$work/status" "$work/after"

# Ctrl-Z and fg in an interactive shell.
tm new-session -d -s t -x 80 -y 25 -c "$build" "bash --norc --noprofile -i"
send "stty -g > $work/before" Enter
send "$prog" Enter
wait_for "Program Notes"
settle
send C-z
wait_for "Stopped"
[ "$(modes)" = "0 0 0 0 0 1" ] || fail "suspended with modes on: $(modes)"
send "stty -g > $work/stopped" Enter
sleep 0.5
cmp -s "$work/before" "$work/stopped" || fail "suspended with the terminal modes changed"
send "clear; fg" Enter
wait_for "Program Notes"
[ "$(modes)" != "0 0 0 0 0 1" ] || fail "fg did not take the terminal again"
quit_program
sleep 1
[ -z "$(program_pid)" ] || fail "the program did not end after fg"
send "echo \$? > $work/status; stty -g > $work/after" Enter
expect_restored
[ "$(cat "$work/status")" = 0 ] || fail "the quit after fg ended with status $(cat "$work/status")"
echo "terminal leaving: ok"
