#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# InstallCheck.sh: installs Wendlow the two ways a user gets it and checks what lands on disk.
#   InstallCheck.sh install <build dir> <scratch dir>   cmake --install into a scratch prefix
#   InstallCheck.sh deb <build dir> <scratch dir>       build the .deb, dpkg -x it, run the program under Xvfb
# Everything it starts it stops by process id, also when a check fails; every wait has a deadline.
set -uo pipefail

mode="${1:?mode}"
build="$(cd "${2:?build dir}" && pwd)"
scratch="${3:?scratch dir}"
appId=io.github.wendlow.Wendlow
# The sizes desktops ask for, each in the hicolor theme and in the window's icon.
iconSizes=(16 22 24 32 48 64 128 256)

xvfbPid=""
programPid=""
. "$(dirname "$0")/../StopPid.sh"

Fail() {
    echo "FAILED: $*" >&2
    exit 1
}

Cleanup() {
    StopPid "$programPid"
    StopPid "$xvfbPid"
}
trap Cleanup EXIT
trap 'exit 1' INT TERM HUP

rm -rf "$scratch"
mkdir -p "$scratch"

# The program must be built before it can be installed; when it is, this does nothing.
timeout 900 cmake --build "$build" --target Wendlow >"$scratch/build.log" 2>&1 ||
    Fail "building Wendlow (log: $scratch/build.log)"

# The files an install must put under its prefix, nothing missing and nothing else.
CheckTree() {
    local prefix="$1"
    local expected actual
    expected="$( (printf '%s\n' bin/Wendlow share/applications/$appId.desktop \
        share/metainfo/$appId.metainfo.xml share/doc/wendlow/copyright share/doc/wendlow/COPYING \
        share/doc/wendlow/SCOWL-COPYRIGHT \
        share/doc/wendlow/SUBTLEX-LICENSE
        for size in "${iconSizes[@]}"; do
            echo "share/icons/hicolor/${size}x${size}/apps/$appId.png"
        done) | sort)"
    actual="$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)"
    [ "$actual" = "$expected" ] ||
        Fail "installed files under $prefix differ from the expected list:
$(diff <(echo "$expected") <(echo "$actual"))"
    [ -x "$prefix/bin/Wendlow" ] || Fail "$prefix/bin/Wendlow is not executable"

    local src
    src="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")"
    for size in "${iconSizes[@]}"; do
        cmp -s "$src/packaging/icons/Wendlow$size.png" \
            "$prefix/share/icons/hicolor/${size}x$size/apps/$appId.png" ||
            Fail "the ${size}x$size theme icon is not packaging/icons/Wendlow$size.png"
    done

    local out
    out="$(desktop-file-validate "$prefix/share/applications/$appId.desktop" 2>&1)" ||
        Fail "installed desktop entry: $out"
    [ -z "$out" ] || Fail "installed desktop entry: $out"
    grep -qx "Exec=Wendlow" "$prefix/share/applications/$appId.desktop" ||
        Fail "the desktop entry does not start bin/Wendlow"
    grep -qx "Icon=$appId" "$prefix/share/applications/$appId.desktop" ||
        Fail "the desktop entry's icon is not the installed $appId"
    # X11 docks match windows to the entry by their class, which Qt takes from the program's name.
    grep -qx "StartupWMClass=Wendlow" "$prefix/share/applications/$appId.desktop" ||
        Fail "the desktop entry does not name the window class Wendlow"
    # Its one action starts a new puzzle, with an option the installed program knows.
    [ "$(sed -n '/^\[Desktop Action new-puzzle\]$/,/^\[/{s/^Exec=//p}' \
        "$prefix/share/applications/$appId.desktop")" = "Wendlow --new" ] ||
        Fail "the desktop entry has no action new-puzzle running Wendlow --new"
    [ "$(sed -n '/^\[Desktop Action daily-puzzle\]$/,/^\[/{s/^Exec=//p}' \
        "$prefix/share/applications/$appId.desktop")" = "Wendlow --daily" ] ||
        Fail "the desktop entry has no action daily-puzzle running Wendlow --daily"
    grep -qx "Actions=new-puzzle;daily-puzzle;" "$prefix/share/applications/$appId.desktop" ||
        Fail "the desktop entry does not list its actions new-puzzle and daily-puzzle"
    out="$("$prefix/bin/Wendlow" --help 2>&1)" && grep -q -- "--new" <<<"$out" ||
        Fail "the installed program's --help does not name --new: $out"
}

# A relation field's package names only, versions and alternatives dropped, each between spaces.
PackageNames() {
    echo " $(sed -e 's/([^)]*)//g' -e 's/[,|]/ /g' <<<"$1" | tr -s ' ') "
}

# The installed program opens its window on an X server of its own and paints it.
RunUnderXvfb() {
    local program="$1"
    local out="$scratch/x"
    mkdir -p "$out"

    # Xvfb picks a free display itself and reports its number once it accepts clients;
    # the outer timeout reaps it even if this script is killed before its trap runs.
    timeout -k 5 240 Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br \
        3>"$out/display" >"$out/xvfb.log" 2>&1 &
    xvfbPid=$!
    local display="" deadline=$((SECONDS + 10))
    while [ $SECONDS -lt $deadline ]; do
        display="$(head -n1 "$out/display" 2>/dev/null)"
        [ -n "$display" ] && break
        kill -0 "$xvfbPid" 2>/dev/null || Fail "Xvfb did not start: $(cat "$out/xvfb.log")"
        sleep 0.1
    done
    [ -n "$display" ] || Fail "Xvfb reported no display within 10 s"
    export DISPLAY=":$display"

    # The installed program as a user starts it: on X11, not on the offscreen test platform;
    # with a home of its own, so that nothing it keeps lands in the user's.
    mkdir -p "$out/home"
    env -u QT_QPA_PLATFORM -u QT_QPA_FONTDIR \
        HOME="$out/home" XDG_DATA_HOME="$out/home/data" XDG_CONFIG_HOME="$out/home/config" \
        timeout -k 5 180 "$program" >"$out/program.log" 2>&1 &
    programPid=$!

    local wid=""
    deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
        wid="$(timeout 5 xdotool search --onlyvisible --name '^Wendlow' 2>/dev/null | head -n1)"
        [ -n "$wid" ] && break
        kill -0 "$programPid" 2>/dev/null || Fail "the installed program exited: $(cat "$out/program.log")"
        sleep 0.1
    done
    [ -n "$wid" ] || Fail "no mapped Wendlow window within 30 s (program log: $out/program.log)"

    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(timeout 5 xdotool getwindowgeometry --shell "$wid")"
    [ "${WIDTH:-0}" -gt 0 ] && [ "${HEIGHT:-0}" -gt 0 ] || Fail "window $wid has no size"

    # Mapped is not painted yet: wait until the window's area of the screen shows anything at all
    # (the server's root is black). Every X client call has its own timeout in case the server wedges.
    local shot="$out/screen.png" lit=0
    deadline=$((SECONDS + 10))
    while [ $SECONDS -lt $deadline ]; do
        if timeout 10 import -window root "$shot" 2>/dev/null; then
            lit="$(convert "$shot" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
                -fill white +opaque black -format '%[fx:mean>0]' info: 2>/dev/null)"
            [ "$lit" = 1 ] && break
        fi
        kill -0 "$programPid" 2>/dev/null || Fail "the installed program exited: $(cat "$out/program.log")"
        sleep 0.1
    done
    [ "$lit" = 1 ] || Fail "the window stayed black for 10 s (screenshot: $shot)"

    # The window icon comes from the icons compiled into the program, one a size.
    local icons
    # xprop reads the first part of a long property unless told its length (all eight: 363 kB).
    icons="$(timeout 5 xprop -len 1000000 -id "$wid" _NET_WM_ICON 2>/dev/null |
        grep -o "Icon ([0-9]* x [0-9]*)")"
    for size in "${iconSizes[@]}"; do
        grep -qx "Icon ($size x $size)" <<<"$icons" ||
            Fail "the window has no ${size}x$size icon (it has: $(tr '\n' ' ' <<<"$icons"))"
    done

    echo "window $wid '$(timeout 5 xdotool getwindowname "$wid")' ${WIDTH}x${HEIGHT}+${X}+${Y} painted on $DISPLAY"
}

case "$mode" in
install)
    prefix="$scratch/prefix"
    timeout 300 cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
        Fail "cmake --install (log: $scratch/install.log)"
    CheckTree "$prefix"
    out="$(appstreamcli validate-tree --no-net --strict "$prefix" 2>&1)" || Fail "appstreamcli validate-tree: $out"
    echo "install tree at $prefix: complete, desktop entry and metadata valid"
    ;;
deb)
    timeout 600 cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" \
        >"$scratch/cpack.log" 2>&1 || Fail "cpack (log: $scratch/cpack.log)"
    debs=("$scratch"/pkg/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || Fail "cpack made ${#debs[@]} packages: ${debs[*]}"
    deb="${debs[0]}"

    arch="$(dpkg --print-architecture)"
    [ "$(basename "$deb")" = "wendlow_1.0.0.0_${arch}.deb" ] || Fail "package file is $(basename "$deb")"
    [ "$(dpkg-deb -f "$deb" Package)" = wendlow ] || Fail "package name $(dpkg-deb -f "$deb" Package)"
    [ "$(dpkg-deb -f "$deb" Version)" = 1.0.0.0 ] || Fail "package version $(dpkg-deb -f "$deb" Version)"
    [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || Fail "architecture $(dpkg-deb -f "$deb" Architecture)"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || Fail "no maintainer"
    depends="$(dpkg-deb -f "$deb" Depends)"
    names="$(PackageNames "$depends")"
    for p in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-liberation; do
        [[ "$names" == *" $p "* ]] || Fail "Depends lacks $p: $depends"
    done

    # On a Wayland desktop the game runs as a Wayland client only with Qt's Wayland plugin.
    recommends="$(dpkg-deb -f "$deb" Recommends)"
    recommended="$(PackageNames "$recommends")"
    [[ "$recommended" == *" qt6-wayland "* ]] || Fail "Recommends lacks qt6-wayland: $recommends"

    root="$scratch/root"
    dpkg -x "$deb" "$root" || Fail "dpkg -x $deb"
    [ "$(ls -A "$root")" = usr ] || Fail "the package installs outside /usr: $(ls -A "$root")"
    CheckTree "$root/usr"
    RunUnderXvfb "$root/usr/bin/Wendlow"
    echo "$(basename "$deb"): Depends: $depends; Recommends: $recommends"
    ;;
*)
    Fail "unknown mode $mode"
    ;;
esac
exit 0
