#!/usr/bin/env bash
# Installs what is missing, then builds and runs every check, stopping at the first failure:
#   1. build/       the normal build: every test (ctest), `gyre validate` on the shipped content and
#                   the press windows of every shipped level (tools/check_press_windows.py)
#   2. build-asan/  the tests again under AddressSanitizer + UndefinedBehaviorSanitizer
#   3. build-fuzz/  (when fuzz/*.cpp exist) every fuzz target for a bounded time, built with clang
# GYRE_JOBS sets the build and test parallelism (default: every core); GYRE_FUZZ_SECONDS the time
# per fuzz target (default 20).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${GYRE_JOBS:-$(nproc)}"
fuzz_seconds="${GYRE_FUZZ_SECONDS:-20}"
stage="start"
started=$SECONDS

trap 'echo "test.sh: FAILED at stage: $stage" >&2' ERR

begin() {
  stage="$1"
  echo
  echo "=== test.sh: $stage ($((SECONDS - started)) s elapsed)"
}

# No sound card in CI; tests that need a window get a virtual display when there is none.
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
display=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  display=(xvfb-run -a)
fi

# Leaks inside system libraries (never our code) are listed in scripts/lsan.supp.
lsan="suppressions=$root/scripts/lsan.supp:print_suppressions=0"

begin "install dependencies"
"$root/scripts/install-deps.sh"

begin "build build/"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGYRE_WERROR=ON
ninja -C "$root/build" -j"$jobs"

begin "tests in build/"
(cd "$root/build" && "${display[@]}" ctest --output-on-failure -j"$jobs" --timeout 300)

begin "validate shipped content"
"$root/build/gyre" validate

begin "press windows of the shipped levels"
python3 "$root/tools/check_press_windows.py" "$root/build/gyre"

begin "build build-asan/"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DGYRE_SANITIZE=ON -DGYRE_BENCH=OFF -DGYRE_WERROR=ON
ninja -C "$root/build-asan" -j"$jobs"

begin "tests in build-asan/ (AddressSanitizer + UndefinedBehaviorSanitizer)"
(cd "$root/build-asan" &&
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS="$lsan" \
    "${display[@]}" ctest --output-on-failure -j"$jobs" --timeout 600)

shopt -s nullglob
fuzz_sources=("$root"/fuzz/*.cpp)
if [[ ${#fuzz_sources[@]} -gt 0 ]]; then
  begin "build build-fuzz/ (clang)"
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGYRE_WERROR=ON -DGYRE_FUZZ=ON -DGYRE_TESTS=OFF -DGYRE_BENCH=OFF
  ninja -C "$root/build-fuzz" -j"$jobs"

  for src in "${fuzz_sources[@]}"; do
    name="$(basename "$src" .cpp)"
    begin "fuzz $name for ${fuzz_seconds} s"
    corpus="$root/build-fuzz/corpus/$name"
    artifacts="$root/build-fuzz/artifacts/$name/"
    mkdir -p "$corpus" "$artifacts"
    # Seeds checked in under fuzz/corpus/<name>/ are read; new inputs go to build-fuzz/ only.
    # The targets' own output (log lines for every bad input) is silenced; crash reports are not.
    seeds=()
    [[ -d "$root/fuzz/corpus/$name" ]] && seeds=("$root/fuzz/corpus/$name")
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 LSAN_OPTIONS="$lsan" \
      "$root/build-fuzz/$name" -max_total_time="$fuzz_seconds" -print_final_stats=1 -close_fd_mask=3 \
      -artifact_prefix="$artifacts" "$corpus" "${seeds[@]}"
  done
fi

stage="done"
echo
echo "=== test.sh: all stages passed in $((SECONDS - started)) s"
