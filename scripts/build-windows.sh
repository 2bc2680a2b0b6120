#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# build-windows.sh: the game for 64-bit Windows, cross-built here with mingw-w64 against a static Qt.
#   scripts/build-windows.sh          Qt (first time only), then build-windows/Wendlow.exe, the zip
#                                     and the installer
#   scripts/build-windows.sh --qt     only make sure the static Qt is there
# The static Qt is built once from Debian's source package of the host's own Qt version (its
# moc, rcc and uic run at build time) and kept outside every build tree, in
#   ${WENDLOW_QT_MINGW_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/wendlow/qt6-mingw-<version>}
# so that clean clones and CI runs on the same machine reuse it. WENDLOW_BUILD_WINDOWS_DIR
# picks the game's build tree (default: build-windows).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"

qt_only=0
case "${1:-}" in
--qt) qt_only=1 ;;
"") ;;
*)
  echo "usage: $0 [--qt]" >&2
  exit 2
  ;;
esac

# Building Qt from source: Debian's tools to fetch and unpack it, and Ninja to build it.
wendlow_ensure_packages g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 dpkg-dev xz-utils ninja-build

# The recipe's revision: a cached Qt made by another revision of this script is made again.
qt_recipe=1
qt_source_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
qt_version="$(dpkg-query -W -f='${source:Upstream-Version}' qt6-base-dev)"
qt_version="${qt_version%%[+~]*}"
qt_dir="${WENDLOW_QT_MINGW_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/wendlow/qt6-mingw-$qt_version}"
qt_stamp="$qt_dir/wendlow-qt.stamp"
qt_stamp_text="qt6-base $qt_source_version recipe $qt_recipe"
jobs="${WENDLOW_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# The deb-src lines of the Debian release the machine runs, made from the machine's own deb
# lines (one-line lists and deb822 .sources alike); other vendors' repositories are left out.
DebianSourceLines() {
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  [ -n "$codename" ] || return 1
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  local f
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 1
  awk -v codename="$codename" '
    function suite_ok(s) { return s == codename || index(s, codename "-") == 1 }
    function flush(   i, j, nu, ns, uris, suites, opt) {
      if (types ~ /(^|[ \t])deb([ \t]|$)/ && enabled != "no" && uri_list != "" && suite_list != "") {
        opt = signed != "" ? "[signed-by=" signed "] " : ""
        nu = split(uri_list, uris, /[ \t]+/)
        ns = split(suite_list, suites, /[ \t]+/)
        for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++)
          if (uris[i] != "" && suite_ok(suites[j])) print "deb-src " opt uris[i] " " suites[j] " main"
      }
      types = enabled = uri_list = suite_list = signed = ""
    }
    FNR == 1 { flush(); deb822 = FILENAME ~ /\.sources$/ }
    !deb822 {
      sub(/#.*/, "")
      if ($1 != "deb") next
      opt = ""; n = 2
      if ($2 ~ /^\[/) { while (n <= NF && $n !~ /\]$/) { opt = opt " " $n; n++ } opt = opt " " $n; n++ }
      # Keep only a signed-by option; the architecture and the rest speak of binaries.
      o = ""
      if (match(opt, /signed-by=[^] ]+/)) o = "[" substr(opt, RSTART, RLENGTH) "] "
      if (suite_ok($(n + 1))) print "deb-src " o $n " " $(n + 1) " main"
      next
    }
    /^[ \t]*#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]/ { next }
    {
      key = tolower($1); sub(/:$/, "", key); val = $0; sub(/^[^:]*:[ \t]*/, "", val)
      if (key == "types") types = val
      else if (key == "uris") uri_list = val
      else if (key == "suites") suite_list = val
      else if (key == "enabled") enabled = tolower(val)
      # A key given inline (a block of armoured text) cannot be written on one line.
      else if (key == "signed-by" && val !~ /BEGIN/ && val != "") signed = val
    }
    END { flush() }
  ' "${files[@]}" | sort -u
}

# Fetches and unpacks Debian's qt6-base source of the host's version into $1, with apt on a
# private sources list, lists and cache: the machine's apt setup stays as it is. apt checks the
# archive's signature on the lists and the files' hashes against them.
FetchQtSource() {
  local work="$1" apt="$1/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
  DebianSourceLines >"$apt/sources.list" || true
  if [ ! -s "$apt/sources.list" ]; then
    echo "No Debian archive found in the machine's apt sources for deb-src lines." >&2
    return 1
  fi
  local opts=(
    -o "Dir::Etc::SourceList=$apt/sources.list"
    -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists"
    -o "Dir::Cache=$apt/cache"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  )
  # apt's unprivileged download user cannot write into a root's home.
  [ "$(id -u)" -eq 0 ] && opts+=(-o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" -q update
  (cd "$work" && apt-get "${opts[@]}" -q source --download-only "qt6-base=$qt_source_version")
  local dsc
  dsc="$(ls "$work"/qt6-base_*.dsc)"
  rm -rf "$work/src"
  # The .dsc's own signature would need the maintainers' keyring; its hashes came signed with
  # the archive's lists, and dpkg-source checks the tarballs against them.
  dpkg-source --no-check -x "$dsc" "$work/src" >/dev/null
}

# Makes the static Qt for mingw-w64 in $qt_dir unless a complete one of this recipe is there.
# A Qt there that this script did not make (no stamp) is someone's own: used as it is, never
# rebuilt or removed; nor is a folder that holds something else.
EnsureQt() {
  if [ -f "$qt_stamp" ] && [ "$(cat "$qt_stamp")" = "$qt_stamp_text" ]; then
    return 0
  fi
  if [ ! -f "$qt_stamp" ] && [ -d "$qt_dir" ] && [ -n "$(ls -A "$qt_dir")" ]; then
    if [ -f "$qt_dir/lib/cmake/Qt6/Qt6Config.cmake" ]; then
      echo "Using the Qt in $qt_dir as it is." >&2
      return 0
    fi
    echo "$qt_dir is not empty and holds no Qt; point WENDLOW_QT_MINGW_DIR at a new or empty folder." >&2
    return 1
  fi
  mkdir -p "$(dirname "$qt_dir")"
  # One build at a time: a second caller waits, then finds the first one's Qt.
  exec 9>"$qt_dir.lock"
  flock 9
  if [ -f "$qt_stamp" ] && [ "$(cat "$qt_stamp")" = "$qt_stamp_text" ]; then
    exec 9>&-
    return 0
  fi
  local work="$qt_dir.work"
  echo "Building Qt $qt_version ($qt_source_version) for mingw-w64 into $qt_dir; this takes about 25 CPU-minutes." >&2
  rm -rf "$work" "$qt_dir"
  mkdir -p "$work"
  FetchQtSource "$work"
  # Static, Core, Gui and Widgets only, with the bundled third-party libraries, so that the game
  # links into one program needing no DLL beyond Windows' own. For 6.4.2: Debian strips the
  # wintab header (no tablet events), the Windows platform plugin needs OpenGL to compile, and
  # the DirectWrite font database comes with Direct2D.
  cmake -S "$work/src" -B "$work/build" -G Ninja \
    --toolchain "$root/cmake/mingw-w64-x86_64.cmake" \
    -DWENDLOW_QT_MINGW_DIR= \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$qt_dir" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
    -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_opengl=ON -DFEATURE_direct2d=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_openssl=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_sql_sqlite=OFF >"$work/configure.log" 2>&1 || {
    tail -n 60 "$work/configure.log" >&2
    echo "Configuring Qt failed: $work/configure.log" >&2
    return 1
  }
  cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 || {
    tail -n 60 "$work/build.log" >&2
    echo "Building Qt failed: $work/build.log" >&2
    return 1
  }
  # Installed beside, then moved into place whole: a Qt cut short never stands in the cache.
  local stage="$work/stage$qt_dir"
  DESTDIR="$work/stage" cmake --install "$work/build" >"$work/install.log" 2>&1 || {
    tail -n 30 "$work/install.log" >&2
    echo "Installing Qt failed: $work/install.log" >&2
    return 1
  }
  # What the game's zip says of the Qt it contains: the licence texts, the copyright file of
  # the source package and its version.
  mkdir -p "$stage/share/doc/qt6-base"
  cp "$work/src/LICENSES/LGPL-3.0-only.txt" "$work/src/LICENSES/GPL-3.0-only.txt" \
    "$work/src/debian/copyright" "$stage/share/doc/qt6-base/"
  echo "$qt_source_version" >"$stage/share/doc/qt6-base/source-version"
  echo "$qt_stamp_text" >"$stage/wendlow-qt.stamp"
  rm -rf "$qt_dir"
  mv "$stage" "$qt_dir"
  rm -rf "$work"
  exec 9>&-
  echo "Qt for mingw-w64 ready in $qt_dir" >&2
}

EnsureQt
if [ "$qt_only" = 1 ]; then
  echo "$qt_dir"
  exit 0
fi

build="${WENDLOW_BUILD_WINDOWS_DIR:-$root/build-windows}"
export WENDLOW_QT_MINGW_DIR="$qt_dir"
if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset windows-cross -B "$build")
fi
wendlow_ensure_packages nsis
cmake --build "$build" --parallel "$jobs"
# The zip and, made by makensis from the same files, the installer.
(cd "$build" && cpack -G "ZIP;NSIS" -C Release >/dev/null)
ls -l "$build/Wendlow.exe" "$build"/Wendlow-*-win64.zip "$build"/Wendlow-*-win64-setup.exe
