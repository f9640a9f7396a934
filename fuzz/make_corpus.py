#!/usr/bin/env python3
"""Writes the seed corpus of the BMP reader's fuzz target: small files of our
own, each one variation of an 8-bit BMP. Names say whether the reader takes
the file (ok-) or refuses it (bad-); the corpus replay test checks that."""

import os
import struct
import sys


def bmp(width=7, height=5, bits=8, compression=0, used=16, core=False,
        header_size=None, gap=0, bf_size=None, off_bits=None, truncate=None,
        table=None):
    if core:
        colours = 1 << bits if bits <= 8 else 0
        header = struct.pack('<IHHHH', 12, width & 0xFFFF, height & 0xFFFF, 1, bits)
        entry = lambda i: struct.pack('<BBB', i * 5 & 255, 255 - i, i * 3 & 255)
    else:
        colours = used if used else (1 << bits if bits <= 8 else 0)
        size = 40 if header_size is None else header_size
        header = struct.pack('<IiiHHIIiiII', size, width, height, 1, bits,
                             compression, 0, 2835, 2835, used, 0)
        header += bytes(max(0, size - 40))
        entry = lambda i: struct.pack('<BBBB', i * 5 & 255, 255 - i, i * 3 & 255, 0)
    n = colours if table is None else table
    body = header + b''.join(entry(i) for i in range(n)) + b'\xee' * gap
    stride = (abs(width) * bits + 31) // 32 * 4
    pixels = bytes((x * 3 + y * 5) % max(colours, 1) if x < width else 0
                   for y in range(abs(height)) for x in range(stride))
    offset = 14 + len(body)
    total = offset + len(pixels)
    data = struct.pack('<HIHHI', 0x4D42, total if bf_size is None else bf_size,
                       0, 0, offset if off_bits is None else off_bits) + body + pixels
    return data[:truncate] if truncate is not None else data


FILES = {
    'ok-info8.bmp': bmp(width=8, height=4, used=0),
    'ok-used16.bmp': bmp(),
    'ok-core.bmp': bmp(core=True, width=5, height=2),
    'ok-gap.bmp': bmp(gap=21),
    'ok-odd-width.bmp': bmp(width=13, height=3, used=4),
    'ok-trailing.bmp': bmp(used=2) + b'\x00' * 17,
    'bad-rle8.bmp': bmp(compression=1),
    'bad-bits4.bmp': bmp(bits=4, used=0),
    'bad-topdown.bmp': bmp(height=-5),
    'bad-used300.bmp': bmp(used=300, table=16),
    'bad-header108.bmp': bmp(header_size=108),
    'bad-truncated.bmp': bmp(truncate=150),
    'bad-offset.bmp': bmp(off_bits=5000),
    'bad-cut-at-offset.bmp': bmp(truncate=14 + 40 + 64),
    'bad-short-rows.bmp': bmp(bf_size=0, truncate=150),
    'ok-bfsize-zero.bmp': bmp(bf_size=0),
    'ok-bfsize-headers.bmp': bmp(core=True, width=5, height=2, bf_size=14 + 12),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), 'corpus')
    os.makedirs(out, exist_ok=True)
    for name, data in FILES.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
