#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# deps.sh: make sure the Debian packages that building and running, or testing, need are installed.
# Sourced by run.sh (the game's packages) and test.sh (those and the test tools); installs with
# apt-get as root or through sudo, otherwise prints the exact command and fails.

# Building and running the game.
wendlow_packages=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-wayland
  fonts-liberation
)

# Everything the suite runs besides: GoogleTest and the benchmark library, the virtual X server
# and its tools, valgrind, desktop-file and AppStream validators, packaging, the Wayland
# compositor, the Windows cross-compiler with wine (64-bit only), GoogleTest's sources, NSIS for
# the Windows installer and what scripts/build-windows.sh needs to build Qt from Debian's source
# package, and the accessibility bus with the Python bindings a screen reader uses, and the screen
# reader itself: Orca, speaking through speech-dispatcher's dummy module to ALSA's null device; the
# desktop's settings portal with its GTK backend, GNOME's settings and gsettings, which the looks'
# end-to-end case switches.
wendlow_test_packages=(
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick openbox xclip python3
  libx11-dev libxdamage-dev valgrind
  desktop-file-utils appstream dpkg-dev
  weston
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 googletest wine wine64 xz-utils ninja-build nsis
  dbus at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-audio-plugins python3-speechd
  xdg-desktop-portal xdg-desktop-portal-gtk libglib2.0-bin dconf-gsettings-backend dconf-service
  gsettings-desktop-schemas
)

# wendlow_ensure_packages [package...]: the game's packages and the ones named.
wendlow_ensure_packages() {
  local missing=()
  local p
  for p in "${wendlow_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    DEBIAN_FRONTEND=noninteractive apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    echo "Installing with sudo: ${missing[*]}" >&2
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo ${cmd[*]}" >&2
    return 1
  fi
}
