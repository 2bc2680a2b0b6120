#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# RunUnderWeston.sh: runs a command as a client of a Wayland compositor of its own: weston on its
# headless backend, on a socket in a private runtime directory.
#   RunUnderWeston.sh <command> [arguments...]
# The command gets XDG_RUNTIME_DIR, WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland; weston is stopped
# by its process id when the command ends, also when it fails or this script is interrupted.
set -uo pipefail

runtime="$(mktemp -d "${TMPDIR:-/tmp}/wendlow-wayland.XXXXXX")"   # mode 0700
westonPid=""
. "$(dirname "$0")/../StopPid.sh"

Cleanup() {
    StopPid "$westonPid"
    rm -rf "$runtime"
}
trap Cleanup EXIT
trap 'exit 1' INT TERM HUP

chmod 0700 "$runtime"
# No panel, no animations, no blanking: the screen shows the clients and nothing else moves.
cat >"$runtime/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
animation=none
startup-animation=none
close-animation=none
focus-animation=none
background-color=0xff204060
INI

socket=wayland-wendlow
# --debug lets a client take screenshots (weston-screenshooter); the compositor is this run's alone.
# The outer timeout reaps weston even if this script is killed before its trap runs.
XDG_RUNTIME_DIR="$runtime" timeout -k 5 1800 weston --backend=headless-backend.so --use-pixman \
    --width=1280 --height=1024 --socket="$socket" --config="$runtime/weston.ini" --debug \
    --log="$runtime/weston.log" >/dev/null 2>&1 &
westonPid=$!
deadline=$((SECONDS + 20))
until [ -S "$runtime/$socket" ] && grep -q "launching.*desktop-shell" "$runtime/weston.log" 2>/dev/null; do
    if ! kill -0 "$westonPid" 2>/dev/null; then
        echo "weston did not start: $(cat "$runtime/weston.log" 2>/dev/null)" >&2
        exit 1
    fi
    if [ $SECONDS -ge $deadline ]; then
        echo "weston's socket did not appear within 20 s" >&2
        exit 1
    fi
    sleep 0.05
done

# weston's headless backend has no seat; Qt 6.4's Wayland text-input context then crashes on key
# events (it asks the missing seat for its text input), so these clients use the compose one.
Run() {
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
        QT_IM_MODULE=compose "$@" 2>&1 | tee "$runtime/client.log"
    return "${PIPESTATUS[0]}"
}
Run "$@"
rc=$?
# Qt 6.4's Wayland client can free a window's frame callback twice when the window is destroyed
# as the callback fires (fixed in later Qt); libwayland then aborts. Only that abort, at most
# twice, runs the command again; the window suites also wait for the callbacks before they
# destroy their windows, which makes it rare.
for again in 1 2; do
    [ $rc -ne 0 ] && grep -q "wl_proxy_unref: Assertion .proxy->refcount > 0. failed" "$runtime/client.log" || break
    echo "RunUnderWeston.sh: Qt's frame-callback double free (libwayland's refcount assertion); running again ($again)" >&2
    Run "$@"
    rc=$?
done
[ $rc -eq 0 ] || echo "weston's log: $runtime/weston.log
$(tail -n 20 "$runtime/weston.log")" >&2
exit $rc
