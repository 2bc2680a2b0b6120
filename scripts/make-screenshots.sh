#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make-screenshots.sh: makes docs/screenshot.png and docs/screenshot-shapes.png again from the
# window itself, offscreen, so that the README, the docs and the AppStream metadata show the game
# as it is; ui.docs_screenshots fails until they are made again after a change of the window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
wendlow_ensure_packages libgtest-dev libbenchmark-dev

build="${WENDLOW_BUILD_DIR:-$root/build}"
if ! grep -q '^WENDLOW_BUILD_TESTS:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  cmake -S "$root" -B "$build" -DWENDLOW_BUILD_TESTS=ON
fi
cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" --target ui_make_screenshots
QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts/truetype \
  "$build/tests/ui/ui_make_screenshots" "$root/docs"
echo "wrote $root/docs/screenshot.png and $root/docs/screenshot-shapes.png"
