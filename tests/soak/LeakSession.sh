#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# LeakSession.sh: plays a short scripted game with the real program on a private X server and
# fails on a crash, an unclean exit, a memory error or a leak of the program's own.
#
# Usage: LeakSession.sh MODE PROGRAM CLOSER SCENARIO [SUPPRESSIONS]
#   MODE       lsan      PROGRAM is the sanitizer build's; LeakSanitizer reports at exit
#              valgrind  run under valgrind memcheck with the suppressions file
#              plain     no leak checker: only a clean exit counts
#   CLOSER     SendCloseRequest, which asks a window to close as a window manager's button does
#   SCENARIO   play                  drags, a wrong block, Hint, the solved message, Start over
#              close-during-drag     the close request arrives while a block is being dragged
#              close-under-message   the close request arrives while a message box is open
# Every process it starts (X server, window manager, program) is ended by its PID on exit.
# LEAK_SESSION_SHOT=FILE.png keeps a screenshot of the screen at a failure.
set -u

mode=$1
program=$2
closer=$3
scenario=$4
suppressions=${5:-}

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM # a timeout's signal still ends everything started here

fail() {
    echo "leak session ($scenario, $mode): $*" >&2
    [ -n "${LEAK_SESSION_SHOT:-}" ] && import -window root "$LEAK_SESSION_SHOT" 2>/dev/null
    if [ -s "$work/program.log" ]; then
        echo "---- program output ----" >&2
        tail -n 80 "$work/program.log" >&2
    fi
    exit 1
}

# The X server queues input in order, so pauses only pace the session; under valgrind the
# program starts and closes several times slower.
if [ "$mode" = valgrind ]; then pause=0.5; startup=120; else pause=0.3; startup=40; fi

# ---- X server and window manager ----
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb # the tests' environment asks for offscreen
unset QT_SCALE_FACTOR
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
done
# The check appears before openbox manages windows; a window mapped in between stays unmapped.
sleep 1

# ---- The program ----
# A home of its own: the game keeps its record and settings there, never in the user's.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME"
case "$mode" in
lsan)
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=23"
    export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    "$program" >"$work/program.log" 2>&1 &
    ;;
valgrind)
    valgrind --quiet --leak-check=full --show-leak-kinds=definite,indirect \
        --errors-for-leak-kinds=definite,indirect --error-exitcode=99 \
        --suppressions="$suppressions" --num-callers=30 \
        "$program" >"$work/program.log" 2>&1 &
    ;;
*)
    "$program" >"$work/program.log" 2>&1 &
    ;;
esac
program_pid=$!
pids+=($program_pid)

# Polls rather than "search --sync", which can miss a window mapped while it waits.
find_window() { # title regex, seconds
    local found _
    for _ in $(seq $(($2 * 5))); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}
window=$(find_window '^Wendlow   V 1\.0$' "$startup")
[ -n "$window" ] || fail "the window did not appear within $startup s"
# The window centres itself once more when it learns its frame: wait until it stands still.
# X, Y: the client area's corner on screen, then the designed area's.
previous=""
for _ in $(seq 40); do
    sleep "$pause"
    # xwininfo's absolute corner; xdotool's is off by the frame under a window manager.
    current=$(xwininfo -id "$window" 2>/dev/null |
        sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/X=\1/p; s/^ *Absolute upper-left Y: *\(-*[0-9]*\)/Y=\1/p' | tr '\n' ' ')
    [ -n "$current" ] && [ "$current" = "$previous" ] && break
    previous=$current
done
eval "$current"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep "$pause"
# The designed area lies under the menu bar, whose height depends on the desktop's font and
# style: Memo1's pale yellow, inside its 2-pixel edge at client y 30, tells where.
menu_bar=""
for _ in $(seq 40); do
    menu_bar=$(import -window root -crop "1x200+$((X + 234))+$Y" -depth 8 txt:- 2>/dev/null |
        awk -F'[,:]' '/#FFFFDD/ { print $2 - 30; exit }')
    [ -n "$menu_bar" ] && break
    sleep "$pause"
done
[ -n "$menu_bar" ] || fail "Memo1 did not show under the menu bar"
Y=$((Y + menu_bar))

# Client pixels of the designed layout.
block_centre() { # block index -> "x y"
    local homes=(521,57 641,57 761,57 881,57 497,153 617,145 737,145 857,145)
    echo "${homes[$1]}" | tr , ' '
}
cell_centre() { echo "$((472 + 51 * $1 + 25)) $((224 + 51 * $2 + 25))"; }
at() { xdotool mousemove $((X + $1)) $((Y + $2)); sleep "$pause"; }
drag() { # from-x from-y to-x to-y
    at "$1" "$2"
    xdotool mousedown 1
    sleep "$pause"
    at $((($1 + $3) / 2)) $((($2 + $4) / 2))
    at "$3" "$4"
    xdotool mouseup 1
    sleep "$pause"
}
drag_block_to_cell() { # block col row
    drag $(block_centre "$1") $(cell_centre "$2" "$3")
}
click() { at "$1" "$2"; xdotool click 1; sleep "$pause"; }
hint() { click 813 398; }
start_over() { click 933 398; }
# The message box bears the application title, the program file's name.
wait_for_box() { find_window '^Wendlow$' 30; }
running() { kill -0 "$program_pid" 2>/dev/null; }
wait_for_exit() { # seconds
    local _
    for _ in $(seq $(($1 * 10))); do
        running || return 0
        sleep 0.1
    done
    return 1
}

case "$scenario" in
play)
    drag_block_to_cell 0 1 3 # "OB" onto space 3: wrong
    drag_block_to_cell 2 0 1
    drag_block_to_cell 3 4 0 # its second cell: lands on the first
    drag_block_to_cell 4 2 0
    drag_block_to_cell 5 3 1
    drag_block_to_cell 6 4 1
    drag_block_to_cell 7 0 2
    hint                     # the one wrong block goes home
    drag_block_to_cell 0 1 2
    drag_block_to_cell 1 1 3 # the last one: solved, after a hint
    box=$(wait_for_box)
    [ -n "$box" ] || fail "the solved message did not appear: the drags did not land"
    xdotool key Return
    sleep "$pause"
    start_over
    hint
    hint
    drag $(block_centre 2) 455 300 # onto the bare window: stays home
    xdotool key ctrl+n               # a generated puzzle: the word list is read now
    sleep "$pause"
    case "$(xdotool getwindowname "$window")" in
    "Wendlow   V 1.0 - Puzzle "*) ;;
    *) fail "Ctrl+N started no generated puzzle" ;;
    esac
    drag_block_to_cell 3 4 0 # any lying block fits space 0
    hint
    xdotool key F2
    sleep "$pause"
    ;;
close-during-drag)
    at $(block_centre 3)
    xdotool mousedown 1
    sleep "$pause"
    at $(cell_centre 4 0)
    ;;
close-under-message)
    for _ in $(seq 9); do hint; done
    box=$(wait_for_box)
    [ -n "$box" ] || fail "the ninth hint showed no message"
    "$closer" "$window" || fail "could not send the close request"
    sleep "$pause"
    if running; then
        # The window waits for its box, as an owner window does; the box closes first.
        echo "the close request under the open box was held back; closing the box first"
        "$closer" "$box" || fail "could not close the box"
        sleep "$pause"
    else
        echo "the close request under the open box ended the program"
    fi
    ;;
*)
    fail "unknown scenario"
    ;;
esac

if running; then
    "$closer" "$window" || fail "could not send the close request"
fi
if ! wait_for_exit "$startup"; then
    fail "the program did not end within $startup s of the close request"
fi
[ "$scenario" = close-during-drag ] && xdotool mouseup 1
wait "$program_pid"
status=$?

if grep -Eq "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|Invalid (read|write)|uninitialised" "$work/program.log"; then
    fail "the checker reported errors"
fi
[ "$status" -eq 0 ] || fail "the program exited with status $status"
case "$mode" in
lsan) echo "leak session ($scenario): clean exit, no LeakSanitizer report" ;;
valgrind) echo "leak session ($scenario): clean exit, no memcheck error or definite/indirect leak" ;;
*) echo "leak session ($scenario): clean exit" ;;
esac
grep -A6 "Suppressions used" "$work/program.log" || true
exit 0
