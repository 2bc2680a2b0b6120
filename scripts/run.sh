#!/usr/bin/env bash
# run.sh: build Wendlow (incrementally) and start the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
wendlow_ensure_packages

build="${WENDLOW_BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build"
fi
cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" --target Wendlow
exec "$build/Wendlow" "$@"
