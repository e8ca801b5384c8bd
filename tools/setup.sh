#!/usr/bin/env bash
# Installs what the game needs on Debian 12, builds it, and then either
# starts the game (play) or runs every test (test).
#   tools/setup.sh play    install, build, start the game
#   tools/setup.sh test    install, build, run all tests (also under the sanitizers)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland
  libjpeg62-turbo-dev libsdl2-dev libfluidsynth-dev timgm6mb-soundfont
  libx11-dev libxrandr-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  abcmidi sox librsvg2-bin imagemagick fonts-dejavu-core fonts-liberation python3
)
test_packages=(
  xvfb xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils xdotool weston
)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  cmake --preset "$1"
  cmake --build --preset "$1"
}

case "${1:-}" in
  play)
    install_missing "${packages[@]}"
    build default
    # The game finds its sounds and tunes in its own folder: start it from there.
    cd build/default/run
    exec ./kordevan
    ;;
  test)
    install_missing "${packages[@]}" "${test_packages[@]}"
    build default
    ctest --preset default --output-on-failure
    build asan
    ctest --preset asan --output-on-failure
    ;;
  *)
    echo "usage: tools/setup.sh play|test" >&2
    exit 2
    ;;
esac
