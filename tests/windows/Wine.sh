#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Wine.sh: the Windows cross-build of the core and its programs under wine, one step a call.
#   Wine.sh build <source dir> <cross build dir> <toolchain file>   configure once, build incrementally
#   Wine.sh prefix                       make $WINEPREFIX once (wine's first start is the slow part),
#                                        Liberation Sans in it under the name Arial
#   Wine.sh puzzle <native exe> <windows exe>   the core's suite on Windows: same cases, all passed
#   Wine.sh wincalls <windows exe> <Wendlow.ico> <scratch dir>   the Windows unit, with a recording opener
#   Wine.sh resources <windows exe> <Wendlow.exe> <Wendlow.ico>   the game's icon and version record
#   Wine.sh console <windows exe> <scratch dir> [Wendlow.exe]   a windowed program's printing reaching
#                                        its parent's console or pipe (the game's, if given), on a
#                                        display of its own: wine's consoles are windows
#   Wine.sh stop                         end the prefix's wineserver
# Every wine call has a deadline; nothing reads the desktop's display (console makes its own).
set -uo pipefail

Fail() {
    echo "FAILED: $*" >&2
    exit 1
}

: "${WINEPREFIX:?WINEPREFIX}"
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko install prompts; no display: nothing here draws.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

mode="${1:?mode}"
shift
case "$mode" in
build)
    src="${1:?source}" cross="${2:?cross build dir}" toolchain="${3:?toolchain}"
    jobs="$(nproc 2>/dev/null || echo 2)"
    if [ ! -f "$cross/CMakeCache.txt" ]; then
        # Cases are listed when the suite runs, not at build time: that would start wine.
        cmake -S "$src" -B "$cross" --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release \
            -DWENDLOW_CORE_ONLY=ON -DWENDLOW_GTEST_SOURCE_DIR=/usr/src/googletest \
            -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >"$cross.configure.log" 2>&1 ||
            Fail "configuring the cross-build: $(tail -n 30 "$cross.configure.log")"
    fi
    cmake --build "$cross" --parallel "$jobs" >"$cross.build.log" 2>&1 ||
        Fail "the cross-build: $(tail -n 40 "$cross.build.log")"
    for exe in tests/puzzle/puzzle_tests.exe tests/windows/windows_tests.exe; do
        [ "$(head -c 2 "$cross/$exe")" = MZ ] || Fail "$cross/$exe is not a Windows program"
    done
    echo "cross-built $(cd "$cross" && ls tests/puzzle/*.exe tests/windows/*.exe | tr '\n' ' ')"
    ;;
prefix)
    if [ ! -f "$WINEPREFIX/.wendlow-ready-fonts" ]; then
        rm -rf "$WINEPREFIX"
        timeout -k 5 240 wineboot -i >"$WINEPREFIX.log" 2>&1 ||
            Fail "wineboot -i: $(tail -n 20 "$WINEPREFIX.log")"
        # The game's window asks for Arial; Liberation Sans has its metrics.
        timeout -k 5 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
            /d 'Liberation Sans' /f >>"$WINEPREFIX.log" 2>&1 ||
            Fail "naming Liberation Sans Arial: $(tail -n 5 "$WINEPREFIX.log")"
        # The server writes the registry out when it ends.
        timeout -k 5 60 "${WENDLOW_WINESERVER:-wineserver}" -w
        [ -f "$WINEPREFIX/system.reg" ] || Fail "no registry in $WINEPREFIX: $(tail -n 20 "$WINEPREFIX.log")"
        touch "$WINEPREFIX/.wendlow-ready-fonts"
    fi
    echo "wine prefix $WINEPREFIX ($(wine --version))"
    ;;
puzzle)
    native="${1:?native exe}" exe="${2:?windows exe}"
    # Suite.Case, sorted: the two linkers register the suites in different orders.
    Cases() { tr -d '\r' | awk '/^[^ ]/ && /\.$/ {suite=$1; next} /^  / {print suite $1}' | sort; }
    nativeCases="$("$native" --gtest_list_tests | Cases)" || Fail "listing the native cases"
    windowsCases="$(timeout -k 5 120 wine "$exe" --gtest_list_tests | Cases)" ||
        Fail "listing the Windows cases under wine"
    [ -n "$nativeCases" ] || Fail "no native cases"
    [ "$nativeCases" = "$windowsCases" ] ||
        Fail "the Windows build has other cases: $(diff <(echo "$nativeCases") <(echo "$windowsCases"))"
    count="$(wc -l <<<"$nativeCases")"
    out="$(timeout -k 5 240 wine "$exe" 2>&1 | tr -d '\r')"
    rc=$?
    echo "$out" | tail -n 5
    [ $rc -eq 0 ] || Fail "puzzle_tests.exe exited with $rc: $(grep -A5 FAILED <<<"$out")"
    grep -qx "\[  PASSED  \] $count tests\." <<<"$out" || Fail "not all $count cases passed"
    echo "the same $count cases pass on Windows (wine) as on Linux"
    ;;
wincalls)
    exe="${1:?windows exe}" ico="${2:?icon}" scratch="${3:?scratch dir}"
    rm -rf "$scratch"
    mkdir -p "$scratch/bin"
    record="$scratch/opened.txt"
    # wine's ShellExecute "open" on an https: address runs winebrowser (the registry's handler
    # for the scheme), which hands the address to xdg-open: the first one on PATH is this one.
    printf '#!/bin/sh\n# Records what it is asked to open, one argument a line.\nprintf "%%s\\n" "$@" > "%s.part"\nmv "%s.part" "%s"\n' \
        "$record" "$record" "$record" >"$scratch/bin/xdg-open"
    chmod +x "$scratch/bin/xdg-open"
    handler="$(timeout -k 5 60 wine reg query 'HKCR\https\shell\open\command' /ve 2>/dev/null | tr -d '\r' | grep REG_SZ)"
    echo "https: handler in the prefix:${handler#*REG_SZ}"
    PATH="$scratch/bin:$PATH" WENDLOW_OPEN_RECORD="Z:$record" WENDLOW_ICON_FILE="Z:$ico" \
        timeout -k 5 240 wine "$exe"
    rc=$?
    [ $rc -eq 0 ] || Fail "windows_tests.exe exited with $rc"
    ;;
resources)
    exe="${1:?windows exe}" game="${2:?Wendlow.exe}" ico="${3:?icon}"
    [ -f "$game" ] || Fail "no $game"
    out="$(WENDLOW_RESOURCE_EXE="Z:$game" WENDLOW_ICON_FILE="Z:$ico" \
        timeout -k 5 120 wine "$exe" --gtest_filter='Resources.*' 2>&1 | tr -d '\r')"
    rc=$?
    echo "$out"
    [ $rc -eq 0 ] || Fail "reading the resources of $game: exit status $rc"
    grep -qx '\[  PASSED  \] 2 tests\.' <<<"$out" || Fail "the icon and version cases did not both pass"
    ;;
console)
    exe="${1:?windows exe}" scratch="${2:?scratch dir}" game="${3:-}"
    [ -z "$game" ] || [ -f "$game" ] || Fail "no $game"
    # A copy of the prefix, so that its server and desktop start with this display.
    rm -rf "$scratch"
    mkdir -p "$scratch"
    cp -a "$WINEPREFIX" "$scratch/prefix" || Fail "copying $WINEPREFIX"
    export WINEPREFIX="$scratch/prefix"
    out="$(WENDLOW_GAME_EXE="${game:+Z:$game}" timeout -k 5 240 xvfb-run -a -s '-screen 0 1024x768x24' \
        wine "$exe" --gtest_filter='ParentConsole.*' 2>&1 | tr -d '\r')"
    rc=$?
    "${WENDLOW_WINESERVER:-wineserver}" -k 2>/dev/null
    "${WENDLOW_WINESERVER:-wineserver}" -w 2>/dev/null
    rm -rf "$scratch/prefix"
    echo "$out"
    [ $rc -eq 0 ] || Fail "the console case: exit status $rc"
    grep -q 'SKIPPED' <<<"$out" && Fail "the console case was skipped: wine made no console"
    grep -qx '\[  PASSED  \] 1 test\.' <<<"$out" || Fail "the console case did not pass"
    ;;
stop)
    "${WENDLOW_WINESERVER:-wineserver}" -k 2>/dev/null
    "${WENDLOW_WINESERVER:-wineserver}" -w 2>/dev/null
    echo "wineserver of $WINEPREFIX stopped"
    ;;
*)
    Fail "unknown mode $mode"
    ;;
esac
exit 0
