#!/usr/bin/env python3
"""Packs PNG images into a Windows icon file (.ico) with one PNG-compressed entry per image.

Usage: pack_icon.py OUTPUT.ico IMAGE.png...

Every image must be a square PNG of at most 256 pixels, each size at most once. The entries are
sorted by size; the file is the same for the same images.
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data, path):
    # The IHDR chunk comes first: length, type, then width and height.
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        sys.exit(f"{path}: not a PNG image")
    width, height = struct.unpack(">II", data[16:24])
    if width != height or not 1 <= width <= 256:
        sys.exit(f"{path}: {width}x{height} pixels; an icon image is square, at most 256 pixels")
    return width


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    output, paths = sys.argv[1], sys.argv[2:]
    images = {}
    for path in paths:
        with open(path, "rb") as file:
            data = file.read()
        size = png_size(data, path)
        if size in images:
            sys.exit(f"{path}: a second image of {size} pixels")
        images[size] = data

    # ICONDIR, then one ICONDIRENTRY per image (a size of 256 is written as 0), then the images.
    header = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    offset = len(header) + 16 * len(images)
    for size, data in sorted(images.items()):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(output, "wb") as file:
        file.write(header + entries + b"".join(data for _, data in sorted(images.items())))


if __name__ == "__main__":
    main()
