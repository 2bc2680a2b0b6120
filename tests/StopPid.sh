# SPDX-License-Identifier: GPL-3.0-or-later
# StopPid.sh: sourced by the test scripts that start servers and programs of their own.
# StopPid <pid>: asks the process to end, waits up to 5 s, then kills it; nothing when pid is empty
# or already gone.
StopPid() {
    local pid="$1"
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    local i
    for i in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}
