#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make-icons.sh: regenerate the committed icons in packaging/icons from the hand-drawn Wendlow.svg.
#   scripts/make-icons.sh
# Writes the icon at the sizes desktops ask for, each one the window icon's and the hicolor theme's
# at that size: Wendlow32.png, drawn; Wendlow64.png, Wendlow128.png and Wendlow256.png, the same
# pixels two, four and eight times over; Wendlow16.png, Wendlow22.png, Wendlow24.png and
# Wendlow48.png, the eightfold picture averaged down over each pixel's area. And Wendlow.ico
# (32x32, 4 bits per pixel, for the Windows resource script).
# Building never runs this; run it after changing the drawing and commit what it writes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/deps.sh"
# ImageMagick's own SVG reader misplaces whole-pixel rectangles; librsvg renders them exactly.
wendlow_ensure_packages librsvg2-bin imagemagick

icons="$root/packaging/icons"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The classic 16-colour Windows palette: the drawing uses only these, so the 4-bit icon is lossless.
palette=()
for c in 000000 800000 008000 808000 000080 800080 008080 C0C0C0 \
         808080 FF0000 00FF00 FFFF00 0000FF FF00FF 00FFFF FFFFFF; do
    palette+=("xc:#$c")
done
convert "${palette[@]}" +append "$work/palette.png"

rsvg-convert -w 32 -h 32 "$icons/Wendlow.svg" -o "$work/render.png"

# Snap every colour to the palette without dithering, and every pixel to fully opaque or fully clear
# (an icon's AND mask has no partial transparency).
convert "$work/render.png" \
    \( +clone -alpha off -dither None -remap "$work/palette.png" \) \
    \( -clone 0 -alpha extract -threshold 50% \) \
    -delete 0 -alpha off -compose CopyOpacity -composite \
    -strip -define png:exclude-chunks=date,time png32:"$icons/Wendlow32.png"

for scale in 2 4 8; do
    convert "$icons/Wendlow32.png" -scale "$((scale * 100))%" \
        -strip -define png:exclude-chunks=date,time png32:"$icons/Wendlow$((scale * 32)).png"
done
# A box filter over the sharp eightfold picture weighs each source pixel by the area it covers.
for size in 16 22 24 48; do
    convert "$icons/Wendlow256.png" -filter Box -resize "${size}x${size}" \
        -strip -define png:exclude-chunks=date,time png32:"$icons/Wendlow$size.png"
done

# A palette image with at most 16 colours is written as a 4-bit icon with a transparency mask.
convert "$icons/Wendlow32.png" -type PaletteAlpha ico:"$icons/Wendlow.ico"

colors="$(identify -format '%k' "$icons/Wendlow32.png")"
depth="$(identify -verbose "$icons/Wendlow.ico" | sed -n 's/^  Depth: //p')"
echo "Wendlow32.png: $colors colours (transparent included); Wendlow.ico depth: $depth"
case "$depth" in
    4/*) ;;
    *) echo "make-icons.sh: Wendlow.ico is not a 4-bit icon" >&2; exit 1 ;;
esac
