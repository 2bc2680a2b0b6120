#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# FullOutput.sh PROGRAM: each option that prints, run with its standard output on /dev/full,
# must fail with a message rather than exit 0 as if its output had been written.
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failed=0
for args in "--help" "--version" "--count-puzzles" "--print-puzzles 1-100"; do
    # shellcheck disable=SC2086 # each word of $args is one argument
    "$program" $args >/dev/full 2>"$err"
    status=$?
    if [ "$status" -eq 0 ] || ! grep -q "cannot write to standard output" "$err"; then
        echo "$args > /dev/full: exit status $status, said: $(cat "$err")"
        failed=1
    fi
done
exit $failed
