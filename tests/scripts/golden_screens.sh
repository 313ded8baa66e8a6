#!/usr/bin/env bash
# Golden screens: each tests/golden/<name>.keys (one line of the replay tool's key words) must
# end on the screen kept in <name>.screen (its text, then its attribute runs). When a change to
# the art, the articles or the screens is meant, write them anew and look at the diff:
#   make golden
# (which runs this script with UPDATE=1). Arguments: the program, the build directory.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$2" && pwd)
replay="$build/tools/replay/nocturnia_replay"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for keys in "$root"/tests/golden/*.keys; do
  name=$(basename "$keys" .keys)
  golden="${keys%.keys}.screen"
  # Run where a save (F10) harms nothing; the key words are split on purpose.
  # shellcheck disable=SC2046
  if ! (cd "$work" && "$replay" --data "$build/data.txt" --attrs $(cat "$keys")) >"$work/$name.screen"; then
    echo "FAIL: $name: the replay tool failed"
    status=1
    continue
  fi
  if [ "${UPDATE:-}" = 1 ]; then
    cmp -s "$work/$name.screen" "$golden" || echo "wrote tests/golden/$name.screen"
    cp "$work/$name.screen" "$golden"
  elif ! diff -u "$golden" "$work/$name.screen" >"$work/$name.diff"; then
    echo "FAIL: $name (keys: $(cat "$keys")) ends on another screen than tests/golden/$name.screen:"
    head -80 "$work/$name.diff"
    status=1
  fi
done
[ $status -eq 0 ] || [ "${UPDATE:-}" = 1 ] || echo "If the change is meant: make golden"
exit $status
