# Helpers for the scripts that drive the real program in a tmux session of their own.
# Sourced with the program's path in $prog; every function works on the session "t".
export LC_ALL=C.UTF-8  # tmux reads and shows the glyphs as UTF-8
work=$(mktemp -d)
# The server's socket lives in this run's own directory: a name in tmux's shared one (by the
# process id) can meet a server left running by an earlier run whose id was the same.
socket="$work/tmux-0"
tm() { tmux -S "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# Ends the server; the next session starts a server of its own on a fresh socket, so that it
# never meets the old one on its way out (which takes it down with it).
servers=0
kill_server() {
  tm kill-server 2>/dev/null
  rm -f "$socket"
  servers=$((servers + 1))
  socket="$work/tmux-$servers"
}
fail() {
  echo "FAIL: $*"
  echo "--- screen:"
  tm capture-pane -t t -p 2>/dev/null
  exit 1
}
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

# The pane's screen as text, and one row of it (from 1).
screen() { tm capture-pane -t t -p; }
row() { screen | sed -n "$1p"; }
# Waits up to 10 seconds for the screen to hold the text.
wait_for() {
  for _ in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "never showed: $1"
}
# Waits for the screen to stop changing (a transition has ended).
settle() {
  local before now
  before=$(tm capture-pane -t t -p -e)
  for _ in $(seq 50); do
    sleep 0.15
    now=$(tm capture-pane -t t -p -e)
    [ "$now" = "$before" ] && return 0
    before=$now
  done
}
# The modes the program may have left on: alternate screen, mouse reporting, hidden cursor.
modes() { tm display -p -t t '#{alternate_on} #{mouse_any_flag} #{mouse_button_flag} #{mouse_standard_flag} #{mouse_sgr_flag} #{cursor_flag}'; }
# The program's process, a child of the pane's shell.
program_pid() { pgrep -P "$(tm display -p -t t '#{pane_pid}')" | head -1; }
send() { tm send-keys -t t "$@"; }
# Raw bytes as the terminal would send them (mouse reports).
send_bytes() { tm send-keys -t t -l "$1"; }
# Starts the program in a plain shell (no line editor of its own changes the modes):
# the modes before and after and the exit status land in $work.
start_plain() {
  local columns=$1 rows=$2
  shift 2
  tm new-session -d -s t -x "$columns" -y "$rows" -c "$build" \
    "stty -g > $work/before; $* ; echo \$? > $work/status; stty -g > $work/after; sleep 600"
}
# Waits for the program to end; the status file appears then.
wait_end() {
  for _ in $(seq 100); do
    [ -s "$work/status" ] && [ -s "$work/after" ] && return 0
    sleep 0.1
  done
  fail "the program did not end"
}
# Quits as a user does: Esc opens the quit menu, Enter confirms "Are You Sure?".
quit_program() {
  settle
  send Escape
  wait_for "Are You Sure?"
  settle
  send Enter
}
expect_restored() {
  wait_end
  cmp -s "$work/before" "$work/after" || fail "terminal modes differ: $(cat "$work/before") / $(cat "$work/after")"
  [ "$(modes)" = "0 0 0 0 0 1" ] || fail "modes left on (alternate, mouse x4, cursor): $(modes)"
}
