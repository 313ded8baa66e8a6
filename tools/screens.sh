#!/usr/bin/env bash
# Writes the README's previews: every screen of the issue as the VGA showed it, each one the
# last screen of a key script run through the replay tool (blinking cells shown lit). A tall
# picture is shown whole: each row as the viewer showed it while scrolling down, stacked.
#
#   tools/screens.sh [BUILD_DIR [OUT_DIR]]     (defaults: build, docs/screens)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
mkdir -p "${2:-$root/docs/screens}"
out=$(cd "${2:-$root/docs/screens}" && pwd)
replay="$build/tools/replay/nocturnia_replay"
stack="$build/tools/png/nocturnia_png_stack"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
# A tall picture: the screen after 0, 1, 2 ... Downs until one more changes nothing; the top
# text row (16 pixel rows) of each, then the whole last screen.
tall() {  # name, then the keys that open it
  local name=$1
  shift
  local downs=() pieces=() n=0
  "$replay" --png "$work/0.png" "$@" >/dev/null
  while :; do
    downs+=(Down)
    n=$((n + 1))
    "$replay" --png "$work/$n.png" "$@" "${downs[@]}" >/dev/null
    cmp -s "$work/$n.png" "$work/$((n - 1)).png" && break
    if [ $n -ge 200 ]; then
      echo "screens: $name scrolls on past 200 rows" >&2
      exit 1
    fi
  done
  for ((k = 0; k < n - 1; ++k)); do pieces+=("$work/$k.png:0:16"); done
  "$stack" "$out/$name.png" "${pieces[@]}" "$work/$((n - 1)).png:0:400"
  echo "$out/$name.png ($((n + 24)) rows)"
}

downs=()
for i in 1 2 3 4 5 6 7; do
  case $i in
    3 | 4 | 7) tall "picture$i" Right Right Right Right "${downs[@]}" Enter ;;
    *) shot "picture$i" Right Right Right Right "${downs[@]}" Enter ;;
  esac
  downs+=(Down)
done
