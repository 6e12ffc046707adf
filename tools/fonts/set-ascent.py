#!/usr/bin/env python3
"""Sets a TrueType font's ascent (hhea ascender, OS/2 typo ascender, and the Windows ascent by the
same step) and rewrites the table checksums: ./tools/fonts/set-ascent.py FONT UNITS

The menus' face is copied with a lower ascent than it ships with, so that a 16 px line set 18 px
above the bottom of the window (the screens' footers) ends, outline and descenders included,
inside the window; every other line of that face sits that much higher and closer."""
import struct
import sys


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def main(path, ascent):
    font = bytearray(open(path, "rb").read())
    count = struct.unpack(">H", font[4:6])[0]
    tables = {}
    for i in range(count):
        entry = 12 + 16 * i
        tag, _, offset, length = struct.unpack(">4sIII", font[entry:entry + 16])
        tables[tag] = (entry, offset, length)
    _, hhea, _ = tables[b"hhea"]
    step = ascent - struct.unpack(">h", font[hhea + 4:hhea + 6])[0]
    struct.pack_into(">h", font, hhea + 4, ascent)
    _, os2, _ = tables[b"OS/2"]
    struct.pack_into(">h", font, os2 + 68, ascent)
    win = struct.unpack(">H", font[os2 + 74:os2 + 76])[0]
    struct.pack_into(">H", font, os2 + 74, max(0, win + step))
    _, head, _ = tables[b"head"]
    struct.pack_into(">I", font, head + 8, 0)
    for tag, (entry, offset, length) in tables.items():
        struct.pack_into(">I", font, entry + 4, checksum(bytes(font[offset:offset + length])))
    struct.pack_into(">I", font, head + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    open(path, "wb").write(font)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: set-ascent.py FONT UNITS")
    main(sys.argv[1], int(sys.argv[2]))
