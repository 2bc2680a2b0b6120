#!/usr/bin/env bash
# deps.sh: make sure the Debian packages that building and testing need are installed.
# Sourced by run.sh and test.sh; installs with apt-get as root or through sudo, otherwise
# prints the exact command and fails.
wendlow_packages=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libbenchmark-dev
  fonts-liberation
  xvfb xauth xdotool x11-utils imagemagick openbox xclip python3
  libx11-dev libxdamage-dev valgrind
  desktop-file-utils appstream dpkg-dev binutils-mingw-w64-x86-64 python3
  dbus at-spi2-core python3-pyatspi
)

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
