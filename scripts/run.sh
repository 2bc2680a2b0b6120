#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run.sh: build Wendlow (incrementally) and start the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
wendlow_ensure_packages

build="${WENDLOW_BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  # The game alone; scripts/test.sh turns the tests and benchmarks on in the same tree.
  cmake -S "$root" -B "$build" -DWENDLOW_BUILD_TESTS=OFF -DWENDLOW_BUILD_BENCH=OFF
fi
cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" --target Wendlow
exec "$build/Wendlow" "$@"
