#!/usr/bin/env python3
"""Writes the expected settings files of the exam-plan tests byte by byte."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
BLOCKED = -2147483648
WEIGHTS = [400, 400, 400, -1000, 40, -100, -300, -500, 50, -100, 3, 4]


def s(text):
    if text and all(ord(c) < 128 for c in text):
        raw = text.encode("ascii")
        return (bytes([6, len(raw)]) if len(raw) <= 255 else bytes([12]) + struct.pack("<I", len(raw))) + raw
    if text:
        utf8 = text.encode("utf-8")
        if len(utf8) < 2 * len(text):
            return bytes([20]) + struct.pack("<I", len(utf8)) + utf8
    utf16 = text.encode("utf-16-le")
    return bytes([18]) + struct.pack("<I", len(utf16) // 2) + utf16


def rec(t, z, r, p):
    return bytes([t, z, r]) + struct.pack("<i", p)


def lst(*records):
    return b"\x01" + b"".join(records) + b"\x00"


def general(ref, records, weights, depth, pauses):
    return bytes([ref]) + lst(*records) + struct.pack("<12i", *weights) + bytes([depth]) + b"".join(
        lst(*[s(p) for p in day]) for day in pauses)


files = {
    # 2 days, nothing set: 52 bytes + 2 per day
    "allg_leer": general(1, [], WEIGHTS, 2, [[], []]),
    "allg_voll": general(2, [rec(1, 1, 2, -300), rec(1, 2, 1, 50), rec(2, 3, 2, BLOCKED)],
                         WEIGHTS[:5] + [-7] + WEIGHTS[6:], 3, [["2"], ["12", "3"]]),
    "jahrg": lst(s("12345"), lst(rec(1, 1, 1, -20)), s(""), lst())
    + lst(s("MA"), lst(rec(2, 1, 1, BLOCKED)), s("ÄB"), lst(), s("€"), lst(rec(2, 3, 2, 7)), s("x" * 300), lst()),
}
for name, data in files.items():
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)
