#!/usr/bin/env bash
# The article viewer in a real terminal: menu 2 item 3, Page Down, End, F10, then Esc back to
# menu 2 with item 3 current. Arguments: the program, the build directory.
set -eu
prog=$1
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

dir=$(mktemp -d)
sock=$dir/tmux.sock
cleanup() {
  tmux -S "$sock" kill-server 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
cp "$(dirname "$prog")/data.txt" "$dir/data.txt"
cd "$dir"

t() { tmux -S "$sock" "$@"; }
screen() { t capture-pane -p -t run; }
row() { screen | sed -n "${1}p"; }
fail() {
  echo "FAIL: $1"
  screen
  exit 1
}
# Until the screen differs from what it was (when asked to) and then holds still for a while:
# the transitions are over and the program waits for a key, so the next key is not typed ahead.
settle() {
  local from=${1-} now same=0
  for _ in $(seq 1 150); do
    sleep 0.1
    now=$(screen)
    if [ -n "$from" ] && [ "$now" = "$from" ]; then continue; fi
    from=
    if [ "$now" = "${last-}" ]; then same=$((same + 1)); else same=0; fi
    last=$now
    [ "$same" -ge 4 ] && return 0
  done
  fail "the screen never settled"
}
key() {  # one key, then the screen it leads to
  local before
  before=$(screen)
  t send-keys -t run "$1"
  settle "$before"
}
wait_row() {  # row, fixed text
  for _ in $(seq 1 100); do
    row "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  fail "row $1 never showed '$2'"
}

t -f /dev/null new-session -d -s run -x 80 -y 25 "TERM=xterm-256color '$prog'; echo EXIT \$?; sleep 60"
for _ in $(seq 1 100); do screen | grep -q '┌' && break; sleep 0.1; done
settle
key Right
key Down
key Down
menu=$(screen)
title=$(row 25 | sed 's/^ *//; s/^∙■ *//; s/ *$//; s/ *■∙$//')
[ -n "$title" ] || fail "no title on the status line of menu 2"

t send-keys -t run Enter
wait_row 6 "$title"
wait_row 6 "  0%"
settle
t send-keys -t run PageDown
wait_row 6 "  6%"  # top 14 of 427: 29 lines of 427 shown
t send-keys -t run End
wait_row 6 "100%"
t send-keys -t run F10
wait_row 25 "Writing Article to Article Text File"
[ -f Articles.Nx2 ] || fail "no Articles.Nx2"
lines=$(wc -l <Articles.Nx2)
crlf=$(grep -c $'\r$' Articles.Nx2 || true)
[ "$lines" -eq 432 ] && [ "$crlf" -eq 432 ] || fail "Articles.Nx2 has $lines lines, $crlf with CR LF; 432 expected"

key Escape
[ "$(screen)" = "$menu" ] || {
  echo "expected menu 2 with item 3 current:"
  echo "$menu"
  fail "Esc did not lead back to menu 2 with item 3 current"
}
# The save's notice belongs to the screen: after the quit the shell does not show it.
key Escape
t send-keys -t run Enter
for _ in $(seq 1 100); do screen | grep -q '^EXIT' && break; sleep 0.1; done
screen | grep -q '^EXIT 0' || fail "the quit did not end the program"
! screen | grep -qF "Writing Article" || fail "the save's notice was left in the shell"
echo "reader viewer in tmux: passed"
