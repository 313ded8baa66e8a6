#!/usr/bin/env bash
# The art pipeline's tools as the build runs them: a bad image fails with the file and the fault
# named and leaves no output behind; a good one crunches to its exact length and decodes back.
set -u
tools="$2/tools/crunch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Two rows of art: a white-on-blue title and a red line of 60 dashes.
printf '\033[0;1;37;44m Nocturnia \033[0m\r\n\033[31m%s\r\n\032SAUCE00' "$(printf '\304%.0s' $(seq 60))" >"$work/good.ans"
"$tools/ans_crunch" --length 43 --rows 25 --written 1-2 "$work/good.ans" "$work/good.cr" >"$work/out" ||
  fail "a good image was refused: $(cat "$work/out")"
[ "$(stat -c %s "$work/good.cr")" -eq 43 ] || fail "not crunched to its length"
"$tools/ans_crunch" --check --length 43 --rows 25 --written 1-2 "$work/good.cr" >/dev/null || fail "its check failed"
"$tools/crunch_to_bin" --rows 2 "$work/good.cr" "$work/good.bin" || fail "crunch_to_bin failed"
[ "$(stat -c %s "$work/good.bin")" -eq 320 ] || fail ".BIN not 160 bytes a row"
# Row 1, column 2: 'N' bright white on blue; row 2, column 60: a red dash.
[ "$(od -An -tx1 -j2 -N2 "$work/good.bin" | tr -d ' ')" = "4e1f" ] || fail "wrong cell at row 1, column 2"
[ "$(od -An -tx1 -j278 -N2 "$work/good.bin" | tr -d ' ')" = "c404" ] || fail "wrong cell at row 2, column 60"

check_refused() {  # expected message, then the options
  local want=$1
  shift
  if "$tools/ans_crunch" "$@" "$work/good.ans" "$work/bad.cr" 2>"$work/err" >/dev/null; then
    fail "accepted with $*"
  fi
  grep -qF "ans_crunch: $work/good.ans: " "$work/err" && grep -qF "$want" "$work/err" ||
    fail "unexpected message: $(cat "$work/err")"
  [ ! -e "$work/bad.cr" ] || fail "a refused image left its output behind"
}
check_refused "crunches to 43 bytes, over its length of 42" --length 42 --rows 25 --written 1-2
check_refused "the art is too thin" --length 50 --rows 25 --written 1-2
check_refused "row 2 has art, but only rows 1-1 may be written" --rows 25 --written 1-1
check_refused "the reserved area at rows 2-2, columns 50-80 has art at row 2, column 50" --rows 25 --written 1-2 --reserve 2,50,2,80
echo ok
