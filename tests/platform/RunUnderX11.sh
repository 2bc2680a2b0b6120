#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# RunUnderX11.sh: runs a widget test on a virtual X server under a window manager, so that
# windows get real frames and title bars.
exec xvfb-run -a sh -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    tries=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        tries=$((tries + 1))
        [ "$tries" -gt 100 ] && { echo "window manager did not start" >&2; kill $wm; exit 1; }
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb "$@"
    rc=$?
    kill $wm
    exit $rc
' sh "$@"
