#!/usr/bin/env bash
# Installs what the game needs on Debian 12, builds it, and then either
# starts the game (play) or runs every test (test).
#   tools/setup.sh play    install what the game needs, build it (no tests), start it
#   tools/setup.sh test    install that and the test tools, then the checks below,
#                          each timed: the code's layout; the build and every test;
#                          clang-tidy; every test but the geometry runs under
#                          AddressSanitizer and UBSan; the threaded tests under
#                          ThreadSanitizer; each fuzz target for 15 s
#                          (the builds and clang-tidy run behind the tests; see
#                          "behind" below)
set -euo pipefail
cd "$(dirname "$0")/.."

# What the game needs to be built (with its pictures, tunes and cues) and to run.
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland
  libjpeg62-turbo-dev libsdl2-dev libfluidsynth-dev timgm6mb-soundfont
  libx11-dev libxrandr-dev libfontconfig-dev
  abcmidi sox librsvg2-bin imagemagick fonts-dejavu-core fonts-liberation python3
  xdg-utils  # opens the manual in the web browser
)
# What the tests and benchmarks need besides: their libraries, X servers to
# run the game on, the validators of the desktop entry and its metadata, and
# lintian for the Debian package.
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils xdotool weston xwayland
  desktop-file-utils appstream lintian reuse
  clang libclang-rt-dev clang-format clang-tidy
  lld  # links the builds of the test command (the presets' -fuse-ld=lld)
  procps  # pgrep, to stop what runs behind the tests when a step fails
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

# build PRESET [CMAKE_ARGS...]
build() {
  local preset=$1
  shift
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset"
}
# The sanitizer builds copy their pictures, tunes, cues and manual from the
# default build, built before them, instead of making the same files again.
build_sanitized() {
  build "$1" -DKORDEVAN_ASSETS_FROM="$PWD/build/default"
}

# Tests run side by side, two a core: most of their time is spent waiting on
# the game's clock, on X servers and on sound; those that need a resource of
# their own (the Xorg servers) say so in their CTest properties.
jobs=$(nproc 2>/dev/null || echo 2)
test_jobs=$((2 * jobs))

# The checks of `test`, one function each, run by step() in the order at the end.
# The code keeps the layout .clang-format writes down; first, as it takes seconds.
style() {
  tools/check_format.sh
}
tests_default() {
  ctest --preset default -j "$test_jobs"
}
# Under AddressSanitizer and UndefinedBehaviorSanitizer; the preset leaves
# out the runs labelled "geometry" (where things land on larger screens),
# which check no code the other tests do not already run.
tests_asan() {
  ctest --preset asan -j "$test_jobs"
}
# The checks .clang-tidy keeps, over src/ and tools/, with the default build's
# compile commands (its unity sources, so Qt's headers are read once a library).
tidy() {
  JOBS=$jobs tools/check_tidy.sh build/default
}
# Under ThreadSanitizer, the tests labelled "threads": those that start a
# thread of ours or catch signals, and the runs of the whole game with its
# sound (tests/CMakeLists.txt says why the others cannot show a race of ours).
# The tsan build preset builds only what these need.
tests_tsan() {
  ctest --preset tsan -j "$test_jobs"
}
# A short run of each fuzz target (clang, libFuzzer), two a core; every
# finding we keep is replayed by the tests above. tools/fuzz.sh SECONDS for
# longer runs.
fuzz_briefly() {
  FUZZ_JOBS=$jobs tools/fuzz.sh 15
}

# The processor time the script's children have used so far, in whole
# seconds (user + system): on a shared machine it varies less than the time
# on the clock.
# cpu_seconds PID: of the shell PID.
cpu_seconds() {
  # Fields 16 and 17 of /proc/PID/stat: the children's user and system time,
  # in clock ticks.
  awk -v hz="$(getconf CLK_TCK)" '{ printf "%d\n", ($16 + $17) / hz }' "/proc/$1/stat"
}

step() {
  local name=$1 start=$SECONDS self=$BASHPID cpu
  cpu=$(cpu_seconds "$self")
  shift
  echo "== $name"
  "$@"
  echo "== $name: done in $((SECONDS - start)) s (processor time $(($(cpu_seconds "$self") - cpu)) s)"
}

# The builds and clang-tidy keep both processors busy, while the test passes
# mostly wait. So each build runs behind the test pass before the one that
# needs it, at idle priority (SCHED_IDLE): the tests take the processor
# whenever they want it, as if nothing ran beside them, and the build takes
# what they leave. behind FUNCTION starts FUNCTION so, its output kept aside;
# join waits for it, prints that output, and fails if it failed.
behind_pid=""
behind_log=""
behind() {
  mkdir -p build
  behind_log=build/behind-$1.log
  (
    chrt --idle -p 0 "$BASHPID" >/dev/null
    "$1"
  ) >"$behind_log" 2>&1 &
  behind_pid=$!
}
# A failure in front ends the script: what runs behind goes with it.
kill_tree() {
  local child
  for child in $(pgrep -P "$1" || true); do kill_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
stop_behind() {
  if [ -n "$behind_pid" ]; then kill_tree "$behind_pid"; fi
}
trap stop_behind EXIT
join() {
  local rc=0 start=$SECONDS
  wait "$behind_pid" || rc=$?
  behind_pid=""
  echo "== (waited $((SECONDS - start)) s for the steps behind; their output follows)"
  cat "$behind_log"
  return "$rc"
}
# What runs behind each test pass.
behind_default_tests() {
  step "clang-tidy" tidy
  step "build under the sanitizers" build_sanitized asan
}
behind_asan_tests() {
  step "build under ThreadSanitizer" build_sanitized tsan
}
# The ThreadSanitizer pass, the shortest, leaves the most processor time over.
behind_tsan_tests() {
  step "build of the fuzz targets" build fuzz
}

case "${1:-}" in
  play)
    install_missing "${packages[@]}"
    build release
    # The game finds its sounds and tunes in its own folder: start it from there.
    cd build/release/run
    exec ./kordevan
    ;;
  test)
    install_missing "${packages[@]}" "${test_packages[@]}"
    # The tests that click through the game on an X server wait on the
    # clock: nothing but idle-priority work runs beside them (see behind).
    step "code layout" style
    step "build" build default
    behind behind_default_tests
    step "tests" tests_default
    join
    behind behind_asan_tests
    step "tests under the sanitizers" tests_asan
    join
    behind behind_tsan_tests
    step "tests under ThreadSanitizer" tests_tsan
    join
    step "fuzzing" fuzz_briefly
    echo "== all checks passed in $SECONDS s (processor time $(cpu_seconds $$) s)"
    ;;
  *)
    echo "usage: tools/setup.sh play|test" >&2
    exit 2
    ;;
esac
