#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run.sh: build the game and its benchmarks, run every benchmark and print one table.
#   bench/run.sh [--build-dir DIR] [--no-build] [--smoke] [--runs N] [--idle-seconds S]
#                [--idle-rounds N] [--verbose]
# Start-up is timed to the board outline's first black pixel, against a main window with the
# game's menus and status bar that paints one line of text and that pixel.
# Start-up runs on a private Xvfb with no window manager; the idle check adds openbox there so
# the windows get the keyboard focus as on a desktop; the in-process timings run offscreen.
# --smoke runs everything once, briefly, to prove it works: its figures mean nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${WENDLOW_BENCH_BUILD_DIR:-$root/build-bench}"
do_build=1
smoke=0
runs=40
warmup=3
profile_runs=30
idle_seconds=10
idle_settle=3
idle_rounds=3
inprocess=(--benchmark_min_time=0.5)
verbose=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build-dir) build="$2"; shift 2 ;;
    --no-build) do_build=0; shift ;;
    --smoke) smoke=1; shift ;;
    --runs) runs="$2"; shift 2 ;;
    --idle-seconds) idle_seconds="$2"; shift 2 ;;
    --idle-rounds) idle_rounds="$2"; shift 2 ;;
    --verbose) verbose=(--verbose); shift ;;
    *) echo "run.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ "$smoke" = 1 ]; then
  runs=1 warmup=0 profile_runs=1 idle_seconds=1 idle_settle=0.5 idle_rounds=1 inprocess=(--smoke)
fi

if [ "$do_build" = 1 ]; then
  . "$root/scripts/deps.sh"
  wendlow_ensure_packages "${wendlow_test_packages[@]}"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >&2
  fi
  cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" \
    --target Wendlow wendlow_benchmarks >&2
fi
game="$build/Wendlow"
baseline="$build/bench/wendlow_baseline"
process_bench="$build/bench/wendlow_process_bench"
inprocess_bench="$build/bench/wendlow_bench"
startup_profile="$build/bench/wendlow_startup_profile"
record_bench="$build/bench/wendlow_record_bench"
for f in "$game" "$baseline" "$process_bench" "$inprocess_bench" "$startup_profile" \
  "$record_bench"; do
  [ -x "$f" ] || { echo "run.sh: $f is missing; build first" >&2; exit 2; }
done

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# A session's private runtime folder, as a desktop gives one (Qt warns on every start without).
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A home of its own: the game keeps its record and settings there, never in the user's.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME"
# A player who comes back every day: a decade of daily puzzles and ten thousand numbered games,
# written by the game's own record code where the game looks for it under this data folder.
decade="$work/decade-data"
QT_QPA_PLATFORM=offscreen "$record_bench" --write-decade "$decade/Wendlow/Wendlow" >&2
# The X session should be the only thing that differs from a desktop; no Qt settings leak in.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
  QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI

echo "Wendlow benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs" \
  "($(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)," \
  "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo) memory)," \
  "Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo '?')"
[ "$smoke" = 1 ] && echo "(smoke run: one short pass of each benchmark, figures meaningless)"
echo
echo "| Measure | Wendlow | Baseline | Ratio | Goal | Met |"
echo "|---|---|---|---|---|---|"

timeout 900 "$process_bench" startup --game "$game" --baseline "$baseline" \
  --record-home "$decade" --runs "$runs" --warmup "$warmup" --no-header "${verbose[@]}"
# The same start-ups from inside, phase by phase (the game's own steps, built into the profiler).
timeout 900 "$startup_profile" --runs "$profile_runs"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
timeout 900 "$process_bench" idle --game "$game" --baseline "$baseline" \
  --seconds "$idle_seconds" --settle "$idle_settle" --rounds "$idle_rounds" --no-header \
  "${verbose[@]}"
kill "$wm_pid" && wait "$wm_pid" 2>/dev/null || true
wm_pid=""

QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts/truetype \
  timeout 900 "$inprocess_bench" "${inprocess[@]}" --table-rows \
  2>"$work/inprocess.log" || { cat "$work/inprocess.log" >&2; exit 1; }
if [ ${#verbose[@]} -gt 0 ]; then
  cat "$work/inprocess.log" >&2
fi
# New Puzzle again with the decade's record (a copy: the bench keeps what it plays).
cp -r "$decade/Wendlow/Wendlow" "$work/decade-copy"
QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts/truetype \
  timeout 900 "$inprocess_bench" "${inprocess[@]}" --benchmark_filter=BM_NewPuzzle --table-rows \
  --record-folder "$work/decade-copy" --label "with a decade's record" \
  2>"$work/inprocess-decade.log" || { cat "$work/inprocess-decade.log" >&2; exit 1; }

# New Puzzle, the archive and Statistics with a fresh home, the decade's record and the largest.
echo
record_runs=(--runs 21)
[ "$smoke" = 1 ] && record_runs=(--smoke)
QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts/truetype \
  timeout 900 "$record_bench" "${record_runs[@]}" 2>"$work/record.log" \
  || { cat "$work/record.log" >&2; exit 1; }
