#!/usr/bin/env bash
# The layer order of the README's code map, kept for includes too: a source may include only
# its own folder and the folders it stands on. (Calls that run back up fail the build already:
# every library is linked alone with only the layers beneath it.) Arguments are not used.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root" || exit 1
# folder: the folders its sources may include ("console" is console/*.h, not its subfolders)
allowed() {
  case "$1" in
    content) echo "content screens reader" ;;  # data only: the headers it fills in
    console) echo "console" ;;
    console/terminal) echo "console console/terminal" ;;
    console/vga) echo "console console/vga" ;;
    console/web) echo "console console/terminal console/vga console/web shell" ;;
    commands) echo "console commands" ;;
    screens) echo "console commands content screens" ;;
    toolkit) echo "console commands toolkit" ;;
    reader) echo "console commands content screens reader" ;;
    shell) echo "console console/terminal console/web commands screens toolkit reader shell content" ;;
  esac
}
status=0
for folder in content console console/terminal console/vga console/web commands screens toolkit reader shell; do
  ok=" $(allowed "$folder") "
  for file in "$folder"/*.cpp "$folder"/*.h; do
    [ -f "$file" ] || continue
    while IFS= read -r header; do
      dir=${header%/*}
      case "$ok" in
        *" $dir "*) ;;
        *)
          echo "FAIL: $file includes $header: $folder/ may include only $(allowed "$folder")"
          status=1
          ;;
      esac
    done < <(sed -n 's/^#include "\([a-z_0-9]*\/[a-z_0-9/]*\.h\)".*/\1/p' "$file")
  done
done
exit $status
