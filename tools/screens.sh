#!/usr/bin/env bash
# Writes the README's previews: every screen of the issue as the VGA showed it, each one the
# last screen of a key script run through the replay tool (blinking cells shown lit; a tall
# picture as it opens, at its top, and as it ends, scrolled to the bottom: pictureN_end).
#
#   tools/screens.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, docs/screens)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
mkdir -p "${2:-$root/docs/screens}"
out=$(cd "${2:-$root/docs/screens}" && pwd)
replay="$build/tools/replay/nocturnia_replay"
cd "$build"  # the replay reads data.txt here, as the reader does

shot() {  # name, then the keys
  local name=$1
  shift
  local said
  said=$("$replay" --png "$out/$name.png" "$@" | head -1)
  if [ "$said" != "-- the keys ran out; the screen waits for input:" ]; then
    echo "screens: $name: the run did not stay on its screen ($said)" >&2
    exit 1
  fi
  echo "$out/$name.png"
}

shot main
shot viewer_frame Enter
shot help F1
shot credits Down Down Down Enter
downs=()
bottom=()
for _ in $(seq 120); do bottom+=(Down); done  # past the end of the tallest picture
for i in 1 2 3 4 5 6 7; do
  shot "picture$i" Right Right Right Right "${downs[@]}" Enter
  case $i in 3 | 4 | 7) shot "picture${i}_end" Right Right Right Right "${downs[@]}" Enter "${bottom[@]}" ;; esac
  downs+=(Down)
done
