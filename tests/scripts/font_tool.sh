#!/usr/bin/env bash
# The font tool as the build runs it: the VGA fonts come out whole, 256 glyphs each; a font at a
# size that is not its own, or an outline font of another kind, fails the build with the reason named.
set -u
tool="$2/tools/font/nocturnia_font_tables"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
fonts=/usr/share/fonts/pc

"$tool" "$fonts/Px_IBM_VGA8.ttf" 16 vga_font_8x16 "$work/f16.cpp" || fail "the 8 x 16 font was refused"
"$tool" "$fonts/Px_IBM_BIOS.ttf" 8 vga_font_8x8 "$work/f8.cpp" || fail "the 8 x 8 font was refused"
[ "$(grep -c '^    {' "$work/f16.cpp")" -eq 256 ] || fail "not 256 glyphs of 8 x 16"
[ "$(grep -c '^    {' "$work/f8.cpp")" -eq 256 ] || fail "not 256 glyphs of 8 x 8"
# The full block (code DB) is lit in every row.
[ "$(sed -n "$((6 + 0xDB))p" "$work/f8.cpp")" = "    {0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,}," ] ||
  fail "the full block is not full"

check_refused() {  # expected message, then font and height
  local want=$1
  if "$tool" "$2" "$3" t "$work/bad.cpp" 2>"$work/err"; then fail "accepted $2 at $3"; fi
  grep -qF "$want" "$work/err" || fail "unexpected message: $(cat "$work/err")"
  [ ! -e "$work/bad.cpp" ] || fail "a refused font left its output behind"
}
check_refused "code 00 (U+0020) is not 8 pixels wide" "$fonts/Px_IBM_VGA8.ttf" 8
check_refused "cannot read the font" "$work/none.ttf" 16
smooth=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf  # where the machine has it
if [ -e "$smooth" ]; then check_refused "at 16 pixels has lines of 19: not its native size" "$smooth" 16; fi
echo ok
