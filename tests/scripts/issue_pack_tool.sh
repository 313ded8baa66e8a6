#!/usr/bin/env bash
# The layout tool as the build runs it: a bad source fails it with the file and line named and
# leaves no outputs behind; a good set of sources gives both outputs.
set -u
tool="$2/tools/issue_pack/issue_pack"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/articles"
"$tool" "$work/articles" "$work/data.txt" "$work/constants.cpp" 2>"$work/err" >/dev/null || fail "missing sources must not fail"
grep -q "m2i3.txt: missing; laid out a provisional article of 427 lines" "$work/err" || fail "no warning for a missing source"
[ -s "$work/data.txt" ] && grep -q shipped_data_constants "$work/constants.cpp" || fail "outputs not written"
[ "$(stat -c %s "$work/data.txt")" -gt 112060 ] || fail "data file too short"

for n in $(seq 17); do echo "a line of the program notes"; done >"$work/articles/m1i1.txt"
printf 'line %s\n' 1 2 3 4 >>"$work/articles/m1i1.txt"
if "$tool" "$work/articles" "$work/data.txt" "$work/constants.cpp" 2>"$work/err" >/dev/null; then
  fail "a source of 21 lines was accepted"
fi
grep -q "error: $work/articles/m1i1.txt:18: the article has exactly 17 lines; the file has 21" "$work/err" ||
  fail "unexpected message: $(cat "$work/err")"
[ ! -e "$work/data.txt" ] && [ ! -e "$work/constants.cpp" ] || fail "a failed run left outputs behind"
echo ok
