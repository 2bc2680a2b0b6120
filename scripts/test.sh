#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# test.sh: build Wendlow and run every test headless; non-zero exit when any test fails.
#   scripts/test.sh [ctest arguments...]     e.g. scripts/test.sh -R puzzle
# WENDLOW_BUILD_DIR picks the build tree (default: build), WENDLOW_SANITIZE=1 builds with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
wendlow_ensure_packages "${wendlow_test_packages[@]}"

sanitize="${WENDLOW_SANITIZE:-0}"
if [ "$sanitize" = 1 ]; then
  build="${WENDLOW_BUILD_DIR:-$root/build-sanitize}"
  extra=(-DWENDLOW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  # As the tests' ENVIRONMENT in tests/CMakeLists.txt; here for test discovery during the build.
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
  export LSAN_OPTIONS="suppressions=$root/tests/soak/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  build="${WENDLOW_BUILD_DIR:-$root/build}"
  extra=()
fi
jobs="$(nproc 2>/dev/null || echo 2)"

# A tree that scripts/run.sh configured has the tests and benchmarks off.
if [ ! -f "$build/CMakeCache.txt" ] ||
   ! grep -q '^WENDLOW_BUILD_TESTS:BOOL=ON$' "$build/CMakeCache.txt" ||
   ! grep -q '^WENDLOW_BUILD_BENCH:BOOL=ON$' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -DWENDLOW_BUILD_TESTS=ON -DWENDLOW_BUILD_BENCH=ON "${extra[@]}"
fi
cmake --build "$build" --parallel "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"
