#!/usr/bin/env bash
# Installs the Debian packages the project needs (when any is missing), then configures and
# builds it into build/. Used by scripts/play and scripts/test. Every package a test runs a
# program of is named here, not left to another package's recommends.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libsdl2-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  # ImageMagick reads SVG only through a package it merely recommends; its rsvg-convert
  # delegate comes from here, so the icon checks pass where recommends are not installed.
  librsvg2-bin
  lhasa jlha-utils
  python3 python3-matplotlib
  dpkg-dev file desktop-file-utils appstream lintian man-db
  emscripten node-acorn chromium
  # The terminal front end (ncurses with wide characters) and its tests in tmux (pgrep finds
  # the game behind a pane).
  libncurses-dev tmux procps
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The page's tests install playwright-core with npm; Node.js from elsewhere may bring its own.
command -v npm > /dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
