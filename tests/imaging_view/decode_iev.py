#!/usr/bin/env python3
"""Decodes a vector object block ("IEV") and prints its picture counts and object kinds.

An independent reader for the tests: exits with an error when the block is malformed.
"""
import struct
import sys
import zlib


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.pos)
        self.pos += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def skip(self, count):
        if self.pos + count > len(self.data):
            raise ValueError("short block")
        self.pos += count

    def text(self):
        self.skip(self.take("i"))

    def font(self):
        if self.take("B"):
            self.skip(60)


def skip_png(reader):
    if reader.data[reader.pos:reader.pos + 8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("picture entry is not a PNG")
    reader.skip(8)
    while True:
        length = struct.unpack_from(">I", reader.data, reader.pos)[0]
        kind = reader.data[reader.pos + 4:reader.pos + 8]
        reader.skip(12 + length)
        if kind == b"IEND":
            return


def read_object(r):
    r.take("i")
    r.take("4i")
    kind = r.take("B")
    r.take("Bdii")
    r.text()
    r.take("iiBiiBBiB")
    r.skip(r.take("i"))
    if kind == 11:
        r.take("iBB")
    if kind in (1, 11):
        r.take("BBii")
    if kind == 4:
        r.take("dd")
    if kind == 5:
        r.take("iB")
        r.text()
    if kind in (6, 11):
        r.take("BB")
        r.text()
        r.font()
        curve = r.take("i")
        if curve > 0:
            r.skip(16 * curve)
            r.take("i")
    if kind == 10:
        length = r.take("i")
        r.skip(length)
        r.font()
        if r.take("B"):
            r.skip(4 * length)
        r.skip(280 * r.take("i"))
        r.take("BBiiBBi")
        if r.take("B"):
            r.take("iB")
        r.take("4d")
    r.take("B")
    if kind == 7:
        r.take("BB")
        r.font()
    if kind == 8:
        r.skip(8 * r.take("i"))
        r.take("4iB")
    if kind == 9:
        r.skip(24)
        r.font()
    return kind


def main(path):
    data = open(path, "rb").read()
    r = Reader(data)
    if r.data[:3] != b"IEV" or r.data[3] != 75:
        raise ValueError("bad signature")
    r.skip(4)
    if r.take("i") != len(data):
        raise ValueError("length differs from the block")
    r.take("d")
    counts = []
    for _ in range(r.take("i")):
        count = r.take("i")
        counts.append(count)
        if count > 0:
            skip_png(r)
    objects = Reader(zlib.decompress(data[r.pos:]))
    kinds = [read_object(objects) for _ in range(objects.take("i"))]
    if objects.pos != len(objects.data):
        raise ValueError("bytes left after the objects")
    print("pictures", *counts)
    print("kinds", *kinds)


if __name__ == "__main__":
    main(sys.argv[1])
