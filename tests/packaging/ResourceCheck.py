#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""ResourceCheck.py: reads the compiled Windows resources and the committed icons back and checks them.

  ResourceCheck.py rc <Wendlow.rc> <scratch dir>   compile with mingw windres, check icon and version record
  ResourceCheck.py icons <icons dir>               the icon files agree with each other: sizes, depth, pixels

Exit 0 when every check passes, 1 on a failed check, 77 when windres is not installed.
"""

import os
import shutil
import struct
import subprocess
import sys

SKIP = 77

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
LANG_EN_US = 0x0409
CODE_PAGE_1252 = 1252


class CheckFailed(Exception):
    pass


def Expect(condition, what):
    if not condition:
        raise CheckFailed(what)


# ---- .res files: a run of entries, each a header (type, name, language...) and its data, DWORD aligned.

def ReadNameOrId(data, pos):
    """A resource type or name: 0xFFFF then a 16-bit id, or a NUL-terminated UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, pos)
    if first == 0xFFFF:
        (ident,) = struct.unpack_from("<H", data, pos + 2)
        return ident, pos + 4
    end = pos
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def Align4(pos):
    return (pos + 3) & ~3


def ReadRes(path):
    with open(path, "rb") as f:
        data = f.read()
    entries = []
    pos = 0
    while pos + 8 <= len(data):
        dataSize, headerSize = struct.unpack_from("<II", data, pos)
        typ, p = ReadNameOrId(data, pos + 8)
        name, p = ReadNameOrId(data, p)
        p = Align4(p)
        _dataVersion, _memoryFlags, language = struct.unpack_from("<IHH", data, p)
        body = data[pos + headerSize: pos + headerSize + dataSize]
        Expect(len(body) == dataSize, f"{path}: resource {typ}/{name} is cut short")
        # The leading empty entry only marks the file as 32-bit resources.
        if not (typ == 0 and name == 0 and dataSize == 0):
            entries.append({"type": typ, "name": name, "language": language, "data": body})
        pos = Align4(pos + headerSize + dataSize)
    return entries


# ---- VS_VERSIONINFO: nested blocks of (length, value length, type, key, value, children).

def ReadVersionBlock(data, pos):
    length, valueLength, valueType = struct.unpack_from("<HHH", data, pos)
    end = pos + length
    keyEnd = pos + 6
    while struct.unpack_from("<H", data, keyEnd)[0] != 0:
        keyEnd += 2
    key = data[pos + 6:keyEnd].decode("utf-16-le")
    valuePos = Align4(keyEnd + 2)
    # Text values count UTF-16 characters, binary values count bytes.
    valueBytes = valueLength * 2 if valueType == 1 else valueLength
    value = data[valuePos:valuePos + valueBytes]
    children = []
    child = Align4(valuePos + valueBytes)
    while child < end:
        block, child = ReadVersionBlock(data, child)
        children.append(block)
        child = Align4(child)
    return {"key": key, "text": valueType == 1, "value": value, "children": children}, end


def Child(block, key, where):
    for c in block["children"]:
        if c["key"] == key:
            return c
    raise CheckFailed(f"{where}: no block '{key}' (found {[c['key'] for c in block['children']]})")


def TextValue(block):
    return block["value"].decode("utf-16-le").rstrip("\0")


def DottedVersion(ms, ls):
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"


def CheckVersionRecord(data):
    root, _ = ReadVersionBlock(data, 0)
    Expect(root["key"] == "VS_VERSION_INFO", f"version record key is '{root['key']}'")
    Expect(len(root["value"]) == 52, f"VS_FIXEDFILEINFO is {len(root['value'])} bytes, not 52")
    (signature, _structVersion, fileMs, fileLs, productMs, productLs, _flagsMask, flags, fileOs,
     fileType, _subtype, _dateMs, _dateLs) = struct.unpack("<13I", root["value"])
    Expect(signature == 0xFEEF04BD, f"VS_FIXEDFILEINFO signature is {signature:#x}")
    Expect(DottedVersion(fileMs, fileLs) == "1.0.0.0",
           f"fixed file version is {DottedVersion(fileMs, fileLs)}, not 1.0.0.0")
    Expect(DottedVersion(productMs, productLs) == "1.0.0.0",
           f"fixed product version is {DottedVersion(productMs, productLs)}, not 1.0.0.0")
    Expect(flags == 0, f"file flags are {flags:#x} (debug, pre-release...), not 0")
    Expect(fileOs == 0x40004, f"file OS is {fileOs:#x}, not VOS_NT_WINDOWS32")
    Expect(fileType == 1, f"file type is {fileType}, not VFT_APP")

    table = Child(Child(root, "StringFileInfo", "VS_VERSION_INFO"), "040904E4", "StringFileInfo")
    strings = {c["key"]: TextValue(c) for c in table["children"]}
    for key in ("FileVersion", "ProductVersion"):
        Expect(strings.get(key) == "1.0.0.0", f"string {key} is {strings.get(key)!r}, not '1.0.0.0'")
    for key in ("CompanyName", "FileDescription", "ProductName", "OriginalFilename"):
        Expect(strings.get(key), f"string {key} is missing or empty")

    translation = Child(Child(root, "VarFileInfo", "VS_VERSION_INFO"), "Translation", "VarFileInfo")
    pairs = [struct.unpack_from("<HH", translation["value"], i)
             for i in range(0, len(translation["value"]), 4)]
    Expect(pairs == [(LANG_EN_US, CODE_PAGE_1252)],
           f"Translation is {[(hex(l), c) for l, c in pairs]}, not [(0x409, 1252)]")
    return strings


def CheckIconResources(entries, icoPath):
    groups = [e for e in entries if e["type"] == RT_GROUP_ICON]
    Expect([g["name"] for g in groups] == ["MAINICON"],
           f"icon groups are {[g['name'] for g in groups]}, not exactly ['MAINICON']")
    group = groups[0]
    Expect(group["language"] == LANG_EN_US, f"MAINICON language is {group['language']:#06x}")
    _reserved, kind, count = struct.unpack_from("<HHH", group["data"], 0)
    Expect(kind == 1 and count == 1, f"MAINICON holds {count} images of kind {kind}, not one icon")
    width, height, colorCount, _r, _planes, bitCount, size, ident = struct.unpack_from(
        "<BBBBHHIH", group["data"], 6)
    Expect((width, height) == (32, 32), f"MAINICON image is {width}x{height}, not 32x32")
    Expect(colorCount == 16 and bitCount == 4,
           f"MAINICON image has {colorCount} colours at {bitCount} bits, not 16 at 4")
    images = [e for e in entries if e["type"] == RT_ICON and e["name"] == ident]
    Expect(len(images) == 1, f"MAINICON points at icon image {ident}, which is not there")
    image = images[0]["data"]
    Expect(len(image) == size, f"icon image is {len(image)} bytes, the group says {size}")

    # The image is the icon file's own bitmap, unchanged.
    with open(icoPath, "rb") as f:
        ico = f.read()
    icoSize, icoOffset = struct.unpack_from("<II", ico, 6 + 8)
    Expect(image == ico[icoOffset:icoOffset + icoSize], "icon image differs from icons/Wendlow.ico")


def RunWindres(windres, rcPath, outPath, form):
    cmd = [windres]
    # Debian ships the mingw resource compiler without the mingw C compiler it preprocesses with;
    # the script includes no headers, so the host's preprocessor does the same job.
    prefix = os.path.basename(windres)[: -len("windres")]
    if not shutil.which(prefix + "gcc"):
        cmd.append("--preprocessor=" + (shutil.which("cpp") or "cpp"))
    cmd += ["-O", form, "-i", rcPath, "-o", outPath]
    result = subprocess.run(cmd, capture_output=True, text=True, timeout=60)
    Expect(result.returncode == 0,
           f"windres -O {form} failed ({result.returncode}): {result.stderr.strip()}")


def CheckRc(rcPath, scratch):
    windres = shutil.which("x86_64-w64-mingw32-windres")
    if not windres:
        print("x86_64-w64-mingw32-windres is not installed: skipped")
        return SKIP
    os.makedirs(scratch, exist_ok=True)
    resPath = os.path.join(scratch, "Wendlow.res")
    objPath = os.path.join(scratch, "Wendlow.res.o")

    RunWindres(windres, rcPath, resPath, "res")
    entries = ReadRes(resPath)
    versions = [e for e in entries if e["type"] == RT_VERSION]
    Expect(len(versions) == 1, f"{len(versions)} version records, not one")
    Expect(versions[0]["language"] == LANG_EN_US,
           f"version record language is {versions[0]['language']:#06x}, not 0x0409")
    strings = CheckVersionRecord(versions[0]["data"])
    CheckIconResources(entries, os.path.join(os.path.dirname(rcPath), "icons", "Wendlow.ico"))

    # The object the MinGW linker takes: an x86-64 COFF file.
    RunWindres(windres, rcPath, objPath, "coff")
    with open(objPath, "rb") as f:
        (machine,) = struct.unpack("<H", f.read(2))
    Expect(machine == 0x8664, f"COFF object machine is {machine:#x}, not x86-64")

    print(f"version 1.0.0.0, US English / 1252, MAINICON 32x32 4-bit; strings {strings}")
    return 0


# ---- The committed icons.

def Pixels(path):
    """RGBA bytes of an image as ImageMagick decodes it."""
    result = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True,
                            timeout=60)
    Expect(result.returncode == 0, f"ImageMagick cannot read {path}: {result.stderr.decode()}")
    return result.stdout


def PngSize(path):
    with open(path, "rb") as f:
        head = f.read(24)
    Expect(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def FirstDifference(a, b, width):
    for i in range(0, min(len(a), len(b)), 4):
        if a[i:i + 4] != b[i:i + 4]:
            return f"pixel ({i // 4 % width}, {i // 4 // width}): {tuple(a[i:i + 4])} vs {tuple(b[i:i + 4])}"
    return f"sizes {len(a)} vs {len(b)}"


# The sizes desktops ask for: those drawn at whole multiples of 32 and those averaged down.
SCALED_SIZES = (32, 64, 128, 256)
AVERAGED_SIZES = (16, 22, 24, 48)


def MeanColour(pixels):
    """The mean colour of RGBA bytes, each pixel weighed by its opacity, and the mean opacity."""
    alpha = sum(pixels[3::4])
    Expect(alpha > 0, "an icon is wholly transparent")
    colour = tuple(sum(pixels[i] * pixels[i + 3 - c] for i in range(c, len(pixels), 4)) / alpha for c in range(3))
    return colour + (alpha / (len(pixels) // 4),)


def CheckIcons(icons):
    png32 = os.path.join(icons, "Wendlow32.png")
    icoPath = os.path.join(icons, "Wendlow.ico")
    Expect(os.path.getsize(os.path.join(icons, "Wendlow.svg")) > 0, "Wendlow.svg is empty")
    for size in SCALED_SIZES + AVERAGED_SIZES:
        path = os.path.join(icons, f"Wendlow{size}.png")
        Expect(os.path.exists(path), f"there is no Wendlow{size}.png")
        Expect(PngSize(path) == (size, size), f"Wendlow{size}.png is {PngSize(path)}")

    with open(icoPath, "rb") as f:
        ico = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    Expect((reserved, kind, count) == (0, 1, 1), f"Wendlow.ico header {(reserved, kind, count)}")
    width, height, colorCount, _r, _planes, bitCount, size, offset = struct.unpack_from(
        "<BBBBHHII", ico, 6)
    Expect((width, height) == (32, 32), f"Wendlow.ico entry is {width}x{height}")
    Expect(colorCount == 16 and bitCount == 4, f"Wendlow.ico entry: {colorCount} colours, {bitCount} bits")
    (headerSize, bmpWidth, bmpHeight, _planes, bmpBits) = struct.unpack_from("<IiiHH", ico, offset)
    Expect(headerSize == 40, "Wendlow.ico image is not a BITMAPINFOHEADER bitmap (PNG inside?)")
    # The bitmap's height counts the colour rows and the transparency mask rows.
    Expect((bmpWidth, bmpHeight, bmpBits) == (32, 64, 4),
           f"Wendlow.ico bitmap is {bmpWidth}x{bmpHeight} at {bmpBits} bits, not 32x(2*32) at 4")
    # 16 palette entries, 32 rows of 16 bytes of colour, 32 rows of 4 bytes of mask.
    Expect(size == 40 + 16 * 4 + 32 * 16 + 32 * 4, f"Wendlow.ico image is {size} bytes")

    small = Pixels(png32)
    fromIco = Pixels(icoPath)
    Expect(small == fromIco, "Wendlow.ico and Wendlow32.png differ: " + FirstDifference(small, fromIco, 32))
    Expect(all(small[i] in (0, 255) for i in range(3, len(small), 4)),
           "Wendlow32.png has partly transparent pixels, which the icon mask cannot hold")

    # The large icons are the drawn one with every pixel a square of 2, 4 or 8 pixels a side.
    for size in SCALED_SIZES[1:]:
        factor = size // 32
        big = Pixels(os.path.join(icons, f"Wendlow{size}.png"))
        scaled = bytearray()
        for y in range(size):
            row = small[(y // factor) * 32 * 4:(y // factor + 1) * 32 * 4]
            for x in range(32):
                scaled += row[x * 4:x * 4 + 4] * factor
        Expect(big == bytes(scaled), f"Wendlow{size}.png is not Wendlow32.png at {factor}x: " +
               FirstDifference(big, bytes(scaled), size))

    # The small ones average the drawing's areas: the same mean colour and cover, give or take
    # what the edges' rounding moves.
    drawn = MeanColour(small)
    for size in AVERAGED_SIZES:
        mean = MeanColour(Pixels(os.path.join(icons, f"Wendlow{size}.png")))
        off = max(abs(a - b) for a, b in zip(mean, drawn))
        Expect(off <= 2, f"Wendlow{size}.png's mean colour and cover {mean} stray from the drawing's {drawn}")
    print(f"icons: {', '.join(str(s) for s in sorted(SCALED_SIZES + AVERAGED_SIZES))} px PNGs and the 4-bit ICO agree")
    return 0


def main(argv):
    try:
        if len(argv) == 4 and argv[1] == "rc":
            return CheckRc(argv[2], argv[3])
        if len(argv) == 3 and argv[1] == "icons":
            return CheckIcons(argv[2])
    except CheckFailed as failure:
        print(f"FAILED: {failure}")
        return 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
