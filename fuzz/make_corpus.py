#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets, one directory each below
corpus/: small inputs of our own, each one variation of a good one. Names
say whether the reader takes the input (ok-) or refuses it (bad-); the seed
replay tests check that."""

import os
import struct
import sys
import zlib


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
    'bad-used200-past-end.bmp': bmp(used=200, table=16),
    'bad-table-cut.bmp': bmp(truncate=14 + 40 + 4 * 9 + 2),
    'ok-used256.bmp': bmp(used=256),
    'bad-header108.bmp': bmp(header_size=108),
    'bad-truncated.bmp': bmp(truncate=150),
    'bad-offset.bmp': bmp(off_bits=5000),
    'bad-cut-at-offset.bmp': bmp(truncate=14 + 40 + 64),
    'bad-short-rows.bmp': bmp(bf_size=0, truncate=150),
    'ok-bfsize-zero.bmp': bmp(bf_size=0),
    'ok-bfsize-headers.bmp': bmp(core=True, width=5, height=2, bf_size=14 + 12),
}


def wav(channels=1, rate=8000, bits=8, samples=b'\x10\x80\xf0\x40', fmt_tag=1, fmt_len=16,
        block_align=None, data_claim=None, before_data=b'', fmt_first=True):
    align = channels * bits // 8 if block_align is None else block_align
    fmt = struct.pack('<HHIIHH', fmt_tag, channels, rate, rate * align, align, bits)
    fmt += bytes(max(0, fmt_len - 16))
    fmt_chunk = b'fmt ' + struct.pack('<I', fmt_len) + fmt[:fmt_len]
    data_chunk = b'data' + struct.pack('<I', len(samples) if data_claim is None else data_claim) + samples
    chunks = fmt_chunk + before_data + data_chunk if fmt_first else data_chunk + fmt_chunk
    body = b'WAVE' + chunks
    return b'RIFF' + struct.pack('<I', len(body)) + body


def chunk(tag, payload):
    return tag + struct.pack('<I', len(payload)) + payload + (b'\0' if len(payload) & 1 else b'')


WAVE_FILES = {
    'ok-mono8.wav': wav(),
    'ok-stereo16.wav': wav(channels=2, rate=44100, bits=16, samples=bytes(range(16))),
    'ok-odd-chunk-first.wav': wav(before_data=chunk(b'LIST', b'abc')),
    'ok-claims-more.wav': wav(data_claim=1000),
    'ok-fmt18.wav': wav(fmt_len=18),
    'bad-empty.wav': b'',
    'bad-not-riff.wav': b'RIFX' + wav()[4:],
    'bad-24bit.wav': wav(bits=24, samples=bytes(6)),
    'bad-float.wav': wav(fmt_tag=3, bits=16),
    'bad-block-align.wav': wav(block_align=3),
    'bad-data-first.wav': wav(fmt_first=False),
    'bad-no-samples.wav': wav(samples=b''),
    'bad-short-fmt.wav': wav(fmt_len=14),
}


def ico_image(width=16, height=16, bits=8, colours=4, compression=0, mask=True):
    header = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, bits, compression, 0, 0, 0,
                         colours if bits <= 8 else 0, 0)
    table = b''.join(struct.pack('<BBBB', i * 40 & 255, 255 - i * 30 & 255, i * 70 & 255, 0)
                     for i in range(colours if bits <= 8 else 0))
    stride = (width * bits + 31) // 32 * 4
    if bits == 32:
        row = b''.join(struct.pack('<BBBB', x * 16 & 255, 80, 160, 255 if x % 3 else 0) for x in range(width))
    else:
        row = bytes((x * 3) % 256 for x in range(stride)) if bits == 8 else bytes(0x5A for _ in range(stride))
    pixels = row * height
    and_stride = (width + 31) // 32 * 4
    and_mask = (b'\xf0' * and_stride) * height if mask else b''
    return header + table + pixels + and_mask


def ico(images, kind=1, count=None):
    n = len(images) if count is None else count
    out = struct.pack('<HHH', 0, kind, n)
    offset = 6 + 16 * len(images)
    directory, data = b'', b''
    for image in images:
        directory += struct.pack('<BBBBHHII', 16, 16, 0, 0, 1, 8, len(image), offset + len(data))
        data += image
    return out + directory + data


def own_icon():
    path = os.path.join(os.path.dirname(__file__), '..', 'res', 'autorun.ico')
    with open(path, 'rb') as f:
        return f.read()


ICO_FILES = {
    'ok-autorun.ico': own_icon(),
    'ok-8bit.ico': ico([ico_image()]),
    'ok-1bit-no-mask.ico': ico([ico_image(bits=1, colours=2, mask=False)]),
    'ok-32bit-alpha.ico': ico([ico_image(bits=32)]),
    'ok-two-sizes.ico': ico([ico_image(width=32, height=32), ico_image(bits=4, colours=16)]),
    'bad-empty.ico': b'',
    'bad-no-images.ico': ico([]),
    'bad-cursor.ico': ico([ico_image()], kind=2),
    'bad-png.ico': ico([b'\x89PNG\r\n\x1a\n' + bytes(60)]),
    'bad-rle.ico': ico([ico_image(compression=1)]),
    'bad-directory-cut.ico': ico([ico_image()], count=3)[:6 + 16 * 2],
    'bad-pixels-cut.ico': ico([ico_image()])[:6 + 16 + 40 + 16 + 100],
}


EVERY_STEP = b'# every step\n\nwait 250\nmove 10 -2\ndown\nup\ndblclick\nkey esc\nkey enter\nkey f1\nkey 65\nshot out.png\n'

HEADLESS_FILES = {
    'ok-every-step.txt': EVERY_STEP,
    'ok-environment.txt': b'AUTORUN_SCREEN=800x600\nAUTORUN_DISPLAY=palette\n---\nwait 100\nkey esc\n',
    'ok-crlf.txt': b'wait 100\r\nmove 1 2\r\n',
    'ok-empty.txt': b'',
    'bad-unknown-step.txt': b'wait 100\njump 3\n',
    'bad-wait-too-long.txt': b'wait 1000000001\n',
    'bad-move-one-number.txt': b'move 10\n',
    'bad-key-256.txt': b'key 256\n',
    'bad-shot-no-file.txt': b'shot\n',
    'bad-nul-byte.txt': b'wait 100\nkey esc\0 junk\n',
    'bad-screen.txt': b'AUTORUN_SCREEN=0x0\n---\nwait 1\n',
    'bad-display.txt': b'AUTORUN_DISPLAY=grey\n---\nwait 1\n',
    'bad-start-yes.txt': b'AUTORUN_HEADLESS_START=yes\n---\nwait 1\n',
    'ok-start-zero.txt': b'AUTORUN_HEADLESS_START=0\n---\nwait 1\n',
}


# Paths below the Win32 path fuzz target's tree (see win32_path_fuzzer.cpp).
PATH_FILES = {
    'ok-main-menu.txt': b'Disc\\Autorun\\bmps\\main_men.bmp',
    'ok-mixed-separators.txt': b'disc/kavro\\INSTALL.EXE',
    'ok-backslash-directory.txt': b'cd\\drive\\disc\\f.txt',
    'ok-backslash-file.txt': b'odd\\name.txt',
    'ok-backslashes-deep.txt': b'x\\y\\z\\deep.txt',
    'ok-through-link.txt': b'link\\AUTORUN\\SWHOOSH.WAV',
    'ok-dot-dot.txt': b'Disc\\..\\odd\\name.txt',
    'ok-fifo.txt': b'FIFO',
    'bad-missing.txt': b'Disc\\autorun\\bmps\\missing.bmp',
    'bad-separator-run.txt': b'cd\\\\drive\\disc\\f.txt',
    'bad-slash-in-name.txt': b'cd/drive\\disc\\f.txt',
    'bad-loop.txt': b'loop\\x',
    'bad-through-file.txt': b'odd\\name.txt\\x',
}

# A disc's autorun\menu.ini (see menu_ini_fuzzer.cpp): ok- is taken whole,
# bad- has something the menu ignores.
MENU_INI = (b'; a disc of its own\r\n[Menu]\r\nTitle="  ORVANE  "\r\nMain=autorun\\bmps\\ORV.bmp\r\n'
            b'[KAVRO_AL]\r\nStrip=autorun\\bmps\\ORV_W.bmp\r\nCell=200,50\r\nAt=-10,120\r\n'
            b'Screen=autorun\\bmps\\ORV_WS.bmp\r\nInstaller=Office\\setup.exe\r\n'
            b'[kavro_be]\nSHOW=0\n[Exit]\rAt=500,400\r')
SMALL_INI = '[Menu]\r\nTitle=K\u00e4vro\r\n[TARNELWB]\r\nInstaller=setup.exe\r\n'

MENU_INI_FILES = {
    'ok-empty.ini': b'',
    'ok-full.ini': MENU_INI,
    'ok-utf8-bom.ini': b'\xef\xbb\xbf' + SMALL_INI.encode('utf-8'),
    'ok-utf16le-bom.ini': b'\xff\xfe' + SMALL_INI.encode('utf-16-le'),
    'ok-utf16be-bom.ini': b'\xfe\xff' + SMALL_INI.encode('utf-16-be'),
    'ok-nul-ends-value.ini': b'[KAVRO_AL]\nInstaller=Kavro\\x.exe\0..\\..\\evil.exe\n',
    'ok-odd-utf16.ini': b'\xff\xfe[\x00M\x00e\x00n\x00u\x00]\x00\n\x00\x00\xd8x',
    'bad-nul-then-climbs.ini': b'[KAVRO_AL]\nInstaller=..\\evil.exe\0ok.exe\n',
    'bad-drive-in-component.ini': b'[KAVRO_AL]\nInstaller=Kavro\\C:x\n',
    'bad-stream.ini': b'[Menu]\nMain=autorun\\bmps\\MAIN.bmp:hidden\n',
    'bad-url.ini': b'[KAVRO_AL]\nInstaller=https:example.invalid\n',
    'bad-device.ini': b'[Exit]\nStrip=autorun\\bmps\\AUX.bmp\n',
    'bad-device-folder.ini': b'[TARNELWB]\nInstaller=com1 \\setup.exe\n',
    'bad-climbs.ini': b'[Menu]\nSound=autorun\\. .\\x.wav\n',
    'bad-unknown.ini': b'[Menu]\nColour=1\n[Nowhere]\nx=1\n',
    'bad-too-long.ini': b'[Menu]\nTitle=' + b'T' * 300 + b'\n',
    'bad-cell.ini': b'[Install]\nCell=0,46\nAt=700,1\nShow=2\n',
}


def png_chunk(tag, payload):
    return struct.pack('>I', len(payload)) + tag + payload + struct.pack('>I', zlib.crc32(tag + payload))


# Bytes per pixel (rounded up) and channels of each PNG colour type.
PNG_CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}

# Adam7: (x start, y start, x step, y step) of the seven passes.
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def png_rows(width, height, depth, colour, xs=0, ys=0, xstep=1, ystep=1):
    """Unfiltered rows of a sample pattern; the pass of an interlaced image when stepped."""
    bits = depth * PNG_CHANNELS[colour]
    raw = b''
    for y in range(ys, height, ystep):
        xs_of_row = list(range(xs, width, xstep))
        if not xs_of_row:
            continue
        value, filled, row = 0, 0, b''
        for x in xs_of_row:
            for c in range(PNG_CHANNELS[colour]):
                sample = (x * 37 + y * 11 + c * 71) % (1 << min(depth, 8))
                if depth == 16:
                    sample = sample * 257
                value = value << depth | sample
                filled += depth
                while filled >= 8:
                    filled -= 8
                    row += bytes([value >> filled & 0xFF])
        if filled:
            row += bytes([value << (8 - filled) & 0xFF])
        raw += b'\0' + row
    return raw


def png(width=13, height=5, depth=8, colour=2, interlace=False, extra=b'', idat_parts=1,
        palette=None, trns=None, cut=None, claim=None, signature=b'\x89PNG\r\n\x1a\n'):
    w, h = claim if claim else (width, height)
    ihdr = png_chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, depth, colour, 0, 0, 1 if interlace else 0))
    if interlace:
        raw = b''.join(png_rows(width, height, depth, colour, *p) for p in ADAM7)
    else:
        raw = png_rows(width, height, depth, colour)
    data = zlib.compress(raw, 9)
    step = -(-len(data) // idat_parts)
    idats = b''.join(png_chunk(b'IDAT', data[i:i + step]) for i in range(0, len(data), step))
    plte = png_chunk(b'PLTE', palette) if palette is not None else b''
    plte += png_chunk(b'tRNS', trns) if trns is not None else b''
    out = signature + ihdr + extra + plte + idats + png_chunk(b'IEND', b'')
    return out[:cut] if cut is not None else out


PALETTE16 = bytes(c for i in range(16) for c in (i * 16, 255 - i * 16, i * 7))

PNG_FILES = {
    'ok-gray1.png': png(depth=1, colour=0),
    'ok-gray8.png': png(depth=8, colour=0),
    'ok-gray16.png': png(depth=16, colour=0),
    'ok-gray-alpha8.png': png(colour=4),
    'ok-rgb8.png': png(),
    'ok-rgb16.png': png(depth=16),
    'ok-rgba8.png': png(colour=6),
    'ok-rgba16.png': png(depth=16, colour=6),
    'ok-palette4-trns.png': png(depth=4, colour=3, palette=PALETTE16, trns=bytes([0, 128, 255, 64])),
    'ok-interlaced.png': png(width=11, height=9, interlace=True),
    'ok-interlaced-palette2.png': png(width=10, height=7, depth=2, colour=3, interlace=True,
                                      palette=PALETTE16[:12]),
    'ok-ancillary.png': png(extra=png_chunk(b'gAMA', struct.pack('>I', 45455)) +
                            png_chunk(b'sRGB', b'\0') + png_chunk(b'tEXt', b'Title\0artwork')),
    'ok-split-idat.png': png(width=40, height=20, colour=6, idat_parts=4),
    'ok-strip.png': png(width=393, height=46, colour=6),
    'bad-claims-32767.png': png(claim=(32767, 32767)),
    'bad-chunk-claims-1700mb.png': png(extra=struct.pack('>I', 0x66000000) + b'sPLT' + bytes(20)),
    'bad-claims-wide-strip.png': png(claim=(1921, 46)),
    'bad-signature.png': png(signature=b'\x89PNG\r\n\x1a\x0a'[:7] + b'\0'),
    'bad-zero-width.png': png(claim=(0, 5)),
    'bad-no-palette.png': png(depth=8, colour=3),
    'bad-rgb-depth4.png': png(depth=4, colour=2),
    'bad-too-few-rows.png': png(claim=(13, 50)),
    'bad-cut-in-idat.png': png(width=40, height=20)[:70],
}

CORPORA = {
    'bmp': FILES,
    'wave': WAVE_FILES,
    'ico': ICO_FILES,
    'headless': HEADLESS_FILES,
    'path': PATH_FILES,
    'menuini': MENU_INI_FILES,
    'png': PNG_FILES,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), 'corpus')
    for corpus, files in CORPORA.items():
        os.makedirs(os.path.join(out, corpus), exist_ok=True)
        for name, data in files.items():
            with open(os.path.join(out, corpus, name), 'wb') as f:
                f.write(data)


if __name__ == '__main__':
    main()
