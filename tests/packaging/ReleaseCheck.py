#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""ReleaseCheck.py: what a released source tree must say of itself, read from its files.

  ReleaseCheck.py metainfo <metainfo.xml> <source dir> <version>
      the addresses share one base; every screenshot is a PNG of the repository at the size
      the file gives; the licence, the release and the description are today's
  ReleaseCheck.py spdx <source dir>
      every source file (C++, CMake, scripts, Python, Qt's .ui, .qrc and .rc, NSIS) carries
      the licence's SPDX line at its head, before anything but a #! line or an XML declaration

Exit 0 when every check passes, 1 otherwise.
"""

import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

LICENCE = "GPL-3.0-or-later"
SPDX_LINE = re.compile(r"^(//|#|;|<!--) SPDX-License-Identifier: (\S+)( -->)?$")
SOURCE_SUFFIXES = (".cpp", ".h", ".cmake", ".sh", ".py", ".ui", ".qrc", ".rc", ".nsi", ".nsh", "NSIS.template.in")
# What a software centre should learn from the description: each a phrase it must hold.
TOLD = ["numbered puzzles", "every shape", "puzzle of the day", "archive", "Statistics", "kept",
        "keyboard", "screen reader", "Zoom"]


class CheckFailed(Exception):
    pass


def Expect(condition, what):
    if not condition:
        raise CheckFailed(what)


def PngSize(path):
    with open(path, "rb") as f:
        head = f.read(24)
    Expect(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def CheckMetainfo(path, source, version):
    root = ET.parse(path).getroot()
    Expect(root.findtext("project_license") == LICENCE,
           f"project_license is {root.findtext('project_license')!r}, not {LICENCE}")
    urls = {u.get("type"): u.text for u in root.findall("url")}
    Expect({"homepage", "bugtracker"} <= set(urls), f"the url types are {sorted(urls)}")
    base = urls["homepage"].rstrip("/")
    images = root.findall("screenshots/screenshot/image")
    addresses = list(urls.values()) + [i.text for i in images]
    elsewhere = [a for a in addresses if not a.startswith(base)]
    Expect(not elsewhere, f"addresses outside the homepage {base}: {elsewhere}")

    shots = root.findall("screenshots/screenshot")
    Expect(len(shots) >= 2, f"{len(shots)} screenshots")
    Expect([s.get("type") for s in shots].count("default") == 1, "not exactly one default screenshot")
    # A published tree serves its files under <base>/raw/<tag>/<path>.
    tag = f"v{version}"
    for image in images:
        m = re.fullmatch(re.escape(base) + r"/raw/([^/]+)/(.+)", image.text)
        Expect(m, f"{image.text} is not a file of the repository under {base}/raw/")
        Expect(m.group(1) == tag, f"{image.text} is not of the release's tag {tag}")
        file = os.path.join(source, *m.group(2).split("/"))
        Expect(os.path.isfile(file), f"{image.text}: the repository has no {m.group(2)}")
        size = PngSize(file)
        given = (int(image.get("width", 0)), int(image.get("height", 0)))
        Expect(size == given, f"{m.group(2)} is {size[0]} x {size[1]}, the metadata says {given[0]} x {given[1]}")

    releases = [r.get("version") for r in root.findall("releases/release")]
    Expect(releases[:1] == [version], f"the latest release is {releases[:1]}, the project's version {version}")
    Expect(root.find("releases/release/description") is not None, f"release {version} has no description")
    description = " ".join("".join(root.find("description").itertext()).split())
    Expect("nothing saved" not in description, "the description still says that nothing is saved")
    untold = [t for t in TOLD if t.lower() not in description.lower()]
    Expect(not untold, f"the description does not tell of {untold}")
    return f"{len(shots)} screenshots, {len(urls)} addresses under {base}"


def SourceFiles(source):
    """The tree's files as git tracks them or would (new ones not ignored), or, in an unpacked
    source archive, as they lie."""
    try:
        out = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others", "--exclude-standard"], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, check=True).stdout
        names = [n for n in out.decode().split("\0") if n]
    except (OSError, subprocess.CalledProcessError):
        names = []
        for top, dirs, files in os.walk(source):
            dirs[:] = [d for d in dirs if not d.startswith((".git", "build", "out"))]
            names += [os.path.relpath(os.path.join(top, f), source) for f in files]
    chosen = []
    for name in names:
        path = os.path.join(source, name)
        if not os.path.isfile(path):
            continue  # removed in the work tree, not yet in git
        base = os.path.basename(name)
        if base == "CMakeLists.txt" or base.endswith(SOURCE_SUFFIXES):
            chosen.append(name)
        else:
            with open(path, "rb") as f:
                if f.read(2) == b"#!":
                    chosen.append(name)
    return sorted(chosen)


def Head(path):
    """The first line that says anything: past a #! line and an XML declaration."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for line in lines[:3]:
        if line.startswith("#!") or line.startswith("<?xml"):
            continue
        return line
    return ""


def CheckSpdx(source):
    files = SourceFiles(source)
    Expect(files, f"no source files found in {source}")
    wrong = []
    for name in files:
        m = SPDX_LINE.match(Head(os.path.join(source, name)))
        if not m or m.group(2) != LICENCE:
            wrong.append(name)
    Expect(not wrong, f"{len(wrong)} source files do not begin with 'SPDX-License-Identifier: {LICENCE}': "
           + ", ".join(wrong[:40]) + (" ..." if len(wrong) > 40 else ""))
    return f"{len(files)} source files, each under {LICENCE}"


def Main():
    try:
        if len(sys.argv) == 5 and sys.argv[1] == "metainfo":
            print(CheckMetainfo(*sys.argv[2:]))
        elif len(sys.argv) == 3 and sys.argv[1] == "spdx":
            print(CheckSpdx(sys.argv[2]))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except (CheckFailed, OSError, ET.ParseError, UnicodeDecodeError) as failure:
        print(f"FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(Main())
