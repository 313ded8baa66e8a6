#!/usr/bin/env bash
# Writes tests/console/terminal/terminal_keys.inc: the key strings of real terminals from the terminfo database
# (Debian's ncurses-base and ncurses-term), for the decoder's table test.
#   bash tests/support/terminal_keys.sh > tests/console/terminal/terminal_keys.inc
set -eu
terms="xterm xterm-256color xterm-direct xterm-r6 vte-256color gnome-256color kitty foot+base alacritty
  tmux-256color screen screen-256color linux rxvt rxvt-unicode-256color putty-256color konsole-256color
  st-256color iterm2 mintty Eterm ms-terminal mlterm teraterm vt220"
caps="kcuu1 kcud1 kcub1 kcuf1 khome kend kpp knp kf1 kf10 kent kUP kUP3 kUP5 kDN kDN3 kDN5 kLFT kLFT3
  kLFT5 kRIT kRIT3 kRIT5 kHOM kHOM3 kHOM5 kEND kEND3 kEND5 kPRV kPRV3 kPRV5 kNXT kNXT3 kNXT5"
echo "// Made by tests/support/terminal_keys.sh from the terminfo database (infocmp -1 -x): do not edit."
for t in $terms; do
  infocmp -1 -x "$t" 2>/dev/null | sed -n 's/^\t\([A-Za-z0-9]*\)=\(.*\),$/\1 \2/p' | while read -r cap value; do
    case " $(echo $caps) " in *" $cap "*) ;; *) continue ;; esac
    # terminfo escapes to C: \E is ESC, ^X a control byte; the rest stands as it is
    c=$(printf '%s' "$value" | python3 -c '
import sys
v = sys.stdin.read()
out, i = "", 0
while i < len(v):
    ch = v[i]
    if v.startswith("\\E", i) or v.startswith("\\e", i): out += "\\x1b\"\""; i += 2
    elif ch == "^" and i + 1 < len(v): out += "\\x%02x\"\"" % (ord(v[i+1].upper()) & 0x1f); i += 2
    elif ch == "\\" and i + 1 < len(v): out += "\\\\" if v[i+1] == "\\" else v[i+1]; i += 2
    elif ch == "\"": out += "\\\""; i += 1
    else: out += ch; i += 1
print(out, end="")')
    echo "    {\"$t\", \"$cap\", \"$c\"},"
  done
done
