#!/usr/bin/env bash
# Installs what building and testing need on a Debian 12 machine, when it is missing.
set -eu
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v tmux >/dev/null || need+=(tmux)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/term.h ] || need+=(libncurses-dev)
[ -f /usr/include/vterm.h ] || need+=(libvterm-dev)
dpkg -s ncurses-term >/dev/null 2>&1 || need+=(ncurses-term)
# The VGA screen's fonts, rasterized at build time, and the PNG files of its screens.
[ -f /usr/include/freetype2/ft2build.h ] || need+=(libfreetype-dev)
[ -f /usr/include/png.h ] || need+=(libpng-dev)
[ -f /usr/share/fonts/pc/Px_IBM_VGA8.ttf ] || need+=(fonts-pc)
[ -f /usr/share/fonts/pc/Px_IBM_BIOS.ttf ] || need+=(fonts-pc-extra)
# CI's checks: the fuzz targets (clang with its libFuzzer runtime) and the source layout.
command -v clang >/dev/null || need+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
command -v clang-format >/dev/null || need+=(clang-format)
# The browser build and its tests: Emscripten, node with npm, and a chromium to run them in.
command -v emcc >/dev/null || need+=(emscripten)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
command -v chromium >/dev/null || need+=(chromium)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: ${need[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq </dev/null >/dev/null
    apt-get install -y -qq "${need[@]}" </dev/null >/dev/null
  else
    echo "Please install: sudo apt-get install ${need[*]}" >&2
    exit 1
  fi
fi
# The browser tests' driver, from the committed lockfile (it downloads no browser).
web="$(dirname "$0")/../console/web"
if [ ! -f "$web/node_modules/playwright-core/package.json" ] ||
  [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error </dev/null)
fi
