#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""GameFiles.py: what scripts/build-windows.sh made, read from the files themselves.

  GameFiles.py <game build dir> <source dir>

Wendlow.exe: a 64-bit GUI program, stripped, importing Windows' own DLLs alone (so no Qt, C++
runtime or thread library beside it). The zip: at most 11 MB, one folder with the program, the
README and the licences (the game's own, Qt's, and every word-list notice of puzzle/words/), nothing else, and
every licence file the texts name inside it. Exit 0 when all hold, 1 otherwise.
"""

import fnmatch
import os
import re
import struct
import sys
import zipfile

ZIP_NAME = "Wendlow-1.0.0.0-win64.zip"
ZIP_LIMIT = 11 * 1000 * 1000
IMAGE_FILE_MACHINE_AMD64 = 0x8664
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
IMPORT_DIRECTORY = 1
DELAY_IMPORT_DIRECTORY = 13

# The system's own libraries, as every Windows 10 or 11 has them in System32.
WINDOWS_DLLS = {
    name.lower()
    for name in """
    advapi32 authz comdlg32 d3d9 d3d11 dwmapi dwrite dxgi gdi32 imm32 kernel32 mpr msvcrt netapi32
    ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version winmm ws2_32
    wtsapi32
    """.split()
}
# Windows' API sets: names the loader resolves inside the system itself.
API_SET = "api-ms-win-*"


class CheckFailed(Exception):
    pass


def Expect(condition, what):
    if not condition:
        raise CheckFailed(what)


class PeFile:
    def __init__(self, data):
        self.data = data
        Expect(data[:2] == b"MZ", "Wendlow.exe is not a Windows program (no MZ header)")
        (pe,) = struct.unpack_from("<I", data, 0x3C)
        Expect(data[pe : pe + 4] == b"PE\0\0", "Wendlow.exe has no PE header")
        coff = pe + 4
        self.machine, sections, _, self.symbolTable, self.symbols, optSize, _ = struct.unpack_from(
            "<HHIIIHH", data, coff
        )
        opt = coff + 20
        (magic,) = struct.unpack_from("<H", data, opt)
        Expect(magic == 0x20B, "Wendlow.exe is not a 64-bit (PE32+) program")
        (self.subsystem,) = struct.unpack_from("<H", data, opt + 68)
        (count,) = struct.unpack_from("<I", data, opt + 108)
        self.directories = [struct.unpack_from("<II", data, opt + 112 + 8 * i) for i in range(count)]
        self.sections = []
        table = opt + optSize
        for i in range(sections):
            name, vsize, va, rawSize, rawPtr = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode(errors="replace"), va, max(vsize, rawSize), rawPtr))

    def Offset(self, rva):
        for _, va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        raise CheckFailed(f"address {rva:#x} lies in no section")

    def String(self, rva):
        at = self.Offset(rva)
        return self.data[at : self.data.index(b"\0", at)].decode()

    def Imports(self):
        names = []
        rva, size = self.directories[IMPORT_DIRECTORY]
        if rva:
            at = self.Offset(rva)
            while True:
                entry = struct.unpack_from("<IIIII", self.data, at)
                if not any(entry):
                    break
                names.append(self.String(entry[3]))
                at += 20
        rva, size = self.directories[DELAY_IMPORT_DIRECTORY] if len(self.directories) > 13 else (0, 0)
        if rva:
            at = self.Offset(rva)
            while True:
                entry = struct.unpack_from("<IIIIIIII", self.data, at)
                if not any(entry):
                    break
                names.append(self.String(entry[1]))
                at += 32
        return names


def CheckExe(data):
    exe = PeFile(data)
    Expect(exe.machine == IMAGE_FILE_MACHINE_AMD64, f"Wendlow.exe is for machine {exe.machine:#x}, not x86-64")
    Expect(exe.subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI,
           f"Wendlow.exe is of subsystem {exe.subsystem}, not the Windows GUI (2): it would open a console")
    debug = [name for name, *_ in exe.sections if name.startswith((".debug", "/"))]
    Expect(not debug and exe.symbolTable == 0 and exe.symbols == 0,
           f"Wendlow.exe is not stripped: sections {debug}, {exe.symbols} symbols")
    imports = exe.Imports()
    Expect(imports, "Wendlow.exe imports nothing: the import table was not read")
    foreign = [n for n in imports if n.lower().removesuffix(".dll") not in WINDOWS_DLLS
               and not fnmatch.fnmatch(n.lower(), API_SET)]
    Expect(not foreign, f"Wendlow.exe needs DLLs that Windows does not have: {foreign}")
    return imports


def CheckZip(build, source, exeData):
    path = os.path.join(build, ZIP_NAME)
    Expect(os.path.isfile(path), f"no {ZIP_NAME} in {build}")
    size = os.path.getsize(path)
    Expect(size <= ZIP_LIMIT, f"{ZIP_NAME} is {size} bytes, more than {ZIP_LIMIT}")
    top = ZIP_NAME.removesuffix(".zip") + "/"
    words = os.path.join(source, "puzzle", "words")
    notices = sorted(n for n in os.listdir(words) if n.endswith(("-COPYRIGHT", "-LICENSE")))
    Expect("SCOWL-COPYRIGHT" in notices, "puzzle/words/ has no SCOWL-COPYRIGHT")
    expected = {"Wendlow.exe", "README.txt", "licenses/COPYING.txt", "licenses/Qt-NOTICE.txt",
                "licenses/LGPL-3.0.txt", "licenses/GPL-3.0.txt", "licenses/qt6-base-copyright.txt"}
    expected |= {f"licenses/{n}" for n in notices}
    with zipfile.ZipFile(path) as archive:
        files = {i.filename[len(top):] for i in archive.infolist()
                 if i.filename.startswith(top) and not i.is_dir()}
        stray = [i.filename for i in archive.infolist() if not i.filename.startswith(top)]
        Expect(not stray, f"{ZIP_NAME} has files outside its folder {top}: {stray}")
        Expect(files == expected, f"{ZIP_NAME} holds {sorted(files)}; expected {sorted(expected)}")
        Expect(archive.read(top + "Wendlow.exe") == exeData, "the zip's Wendlow.exe is not the one built")
        # Copies, byte for byte: the source's file -> the zip's.
        shipped = {f"puzzle/words/{n}": f"licenses/{n}" for n in notices}
        shipped["COPYING"] = "licenses/COPYING.txt"
        for original, inZip in shipped.items():
            with open(os.path.join(source, original), "rb") as f:
                Expect(archive.read(top + inZip) == f.read(), f"the zip's {inZip} differs from {original}")
        for text in ("README.txt", "licenses/Qt-NOTICE.txt"):
            body = archive.read(top + text).decode("utf-8")
            Expect("\r\n" in body and "\n" not in body.replace("\r\n", ""),
                   f"{text} does not have Windows line ends throughout")
            Expect("@" not in body, f"{text} has a placeholder left: {re.findall(r'@[A-Z_]+@', body)}")
            named = set(re.findall(r"licenses/[A-Za-z0-9.-]+[A-Za-z0-9]", body))
            missing = sorted(n for n in named if n not in files)
            Expect(not missing, f"{text} names files the zip does not hold: {missing}")
        readme = archive.read(top + "README.txt").decode("utf-8")
        unnamed = [n for n in expected if n.startswith("licenses/") and n not in readme]
        Expect(not unnamed, f"README.txt does not name {unnamed}")
        # How to use the options at a prompt, which does not wait for a program with a window.
        untold = [o for o in ("--help", "--version", "--count-puzzles", "--print-puzzles", "--puzzle", "--daily",
                              "start /wait", "PowerShell") if o not in readme]
        Expect(not untold, f"README.txt does not tell of {untold}")
    return size


def Main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    build, source = sys.argv[1], sys.argv[2]
    try:
        with open(os.path.join(build, "Wendlow.exe"), "rb") as exe:
            data = exe.read()
        imports = CheckExe(data)
        size = CheckZip(build, source, data)
    except (CheckFailed, OSError, struct.error) as failure:
        print(f"FAILED: {failure}")
        return 1
    print(f"Wendlow.exe: GUI, stripped, {len(data)} bytes, imports {', '.join(imports)}")
    print(f"{ZIP_NAME}: {size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(Main())
