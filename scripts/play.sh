#!/usr/bin/env bash
# Installs what is missing, builds the game in build/ and starts it with the given arguments.
# GYRE_JOBS sets the build parallelism (default: every core).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
ninja -C "$root/build" -j"${GYRE_JOBS:-$(nproc)}" gyre

# Headless subcommands need no display; everything else opens a window.
needs_display=1
for arg in "$@"; do
  case "$arg" in
    --help|-h|--version|validate|run|--headless) needs_display=0 ;;
  esac
done

if [[ $needs_display -eq 1 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: no display found (DISPLAY and WAYLAND_DISPLAY are unset); the game is built at build/gyre." \
       "Run it on a desktop, or with a virtual display: xvfb-run -a build/gyre," \
       "or headless: build/gyre run --headless --scene NAME --frames N" >&2
  exit 2
fi

exec "$root/build/gyre" "$@"
