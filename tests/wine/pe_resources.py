#!/usr/bin/env python3
"""What Windows reads of AUTORUN.EXE before it runs a line of it: the
processor and subsystem in the headers, and in the resources the version
information (Explorer's properties, the UAC and AutoPlay dialogs), the
application manifest and the icon's images (Explorer's views, 16 to 256 px).

Usage: pe_resources.py EXE MACHINE VERSION
  MACHINE: i386 or x86-64; VERSION: the project's, e.g. 1.0.0
Prints what it found; exits 1 with the first fault."""
import struct
import sys

MACHINES = {"i386": 0x014C, "x86-64": 0x8664}
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
ICON_ID = 128
# Vista, 7, 8, 8.1, 10 and 11.
SUPPORTED_OS = [
    "e2011457-1546-43c5-a5fe-008deee3d3f0",
    "35138b9a-5d96-4fbd-8e2d-a2440225f93a",
    "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
    "1f676c76-80e1-4239-95bb-83d0f6d0da78",
    "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a",
]
TRUE_COLOUR_SIZES = [16, 24, 32, 48, 256]
SIXTEEN_COLOUR_SIZES = [16, 32]


class Fault(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Fault(what)


class Pe:
    def __init__(self, data):
        self.data = data
        expect(data[:2] == b"MZ", "no MZ header: not a Windows program")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        expect(data[pe:pe + 4] == b"PE\0\0", "no PE header (a DOS or 16-bit program?)")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        expect(magic in (0x10B, 0x20B), "unknown optional header 0x%x" % magic)
        self.subsystem = struct.unpack_from("<H", data, optional + 68)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.resource_rva, self.resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
        self.sections = []
        for i in range(sections):
            s = optional + optional_size + 40 * i
            virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<IIII", data, s + 8)
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise Fault("address 0x%x lies in no section" % rva)

    def resources(self):
        """{(type, id): bytes} of the first language of each resource."""
        expect(self.resource_rva != 0, "no resources at all")
        base = self.offset(self.resource_rva)
        found = {}

        def entries(at):
            named, numbered = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + numbered):
                name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                yield (None if name & 0x80000000 else name), target

        for rtype, t in entries(base):
            if rtype is None or not t & 0x80000000:
                continue
            for rid, n in entries(base + (t & 0x7FFFFFFF)):
                if rid is None or not n & 0x80000000:
                    continue
                languages = list(entries(base + (n & 0x7FFFFFFF)))
                expect(languages and not languages[0][1] & 0x80000000, "resource %d/%d is malformed" % (rtype, rid))
                rva, size = struct.unpack_from("<II", self.data, base + languages[0][1])
                at = self.offset(rva)
                found[(rtype, rid)] = self.data[at:at + size]
        return found


def version_strings(block):
    """The fixed version and the StringFileInfo pairs of a VS_VERSIONINFO."""
    strings = {}
    fixed = None

    def walk(at, end, depth):
        nonlocal fixed
        while at + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", block, at)
            if length == 0:
                break
            key_at = at + 6
            key_end = key_at
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = block[key_at:key_end].decode("utf-16-le")
            value_at = (key_end + 2 + 3) & ~3
            if key == "VS_VERSION_INFO" and value_length >= 52:
                signature, _, ms, ls = struct.unpack_from("<IIII", block, value_at)
                expect(signature == 0xFEEF04BD, "VS_FIXEDFILEINFO has a wrong signature")
                fixed = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
            if depth == 3 and kind == 1:
                text = block[value_at:value_at + 2 * value_length].decode("utf-16-le").rstrip("\0")
                strings[key] = text
            children = value_at + (value_length * (2 if kind == 1 else 1))
            walk((children + 3) & ~3, at + length, depth + 1)
            at = (at + length + 3) & ~3

    walk(0, len(block), 0)
    return fixed, strings


def check(path, machine, version):
    pe = Pe(open(path, "rb").read())
    expect(pe.machine == MACHINES[machine], "the program is for machine 0x%x, not %s" % (pe.machine, machine))
    expect(pe.subsystem == 2, "subsystem %d, not a Windows GUI program (2)" % pe.subsystem)
    print("headers: %s, Windows GUI" % machine)
    found = pe.resources()

    expect((RT_VERSION, 1) in found, "no version information (VERSIONINFO 1)")
    fixed, strings = version_strings(found[(RT_VERSION, 1)])
    parts = [int(p) for p in version.split(".")] + [0] * 4
    expect(fixed == tuple(parts[:4]), "FILEVERSION is %s, not %s" % (fixed, version))
    for key in ("ProductName", "FileDescription", "CompanyName", "FileVersion", "ProductVersion"):
        expect(strings.get(key), "the version information has no %s" % key)
    expect(strings["FileVersion"] == version, "FileVersion is %s, not %s" % (strings["FileVersion"], version))
    print("version: %s; %s" % (".".join(map(str, fixed)), "; ".join("%s=%s" % kv for kv in sorted(strings.items()))))

    expect((RT_MANIFEST, 1) in found, "no application manifest (RT_MANIFEST 1)")
    manifest = found[(RT_MANIFEST, 1)].decode("utf-8")
    expect('level="asInvoker"' in manifest, "the manifest does not ask to run asInvoker")
    for guid in SUPPORTED_OS:
        expect("{%s}" % guid in manifest, "the manifest lacks supportedOS {%s}" % guid)
    expect(">UTF-8</activeCodePage>" in manifest, "the manifest does not set the UTF-8 active code page")
    expect("dpiAware" not in manifest and "dpiAwareness" not in manifest, "the manifest declares DPI awareness")
    print("manifest: asInvoker, %d supportedOS (Vista to 10/11), activeCodePage UTF-8, no DPI awareness" %
          len(SUPPORTED_OS))

    expect((RT_GROUP_ICON, ICON_ID) in found, "no icon %d" % ICON_ID)
    group = found[(RT_GROUP_ICON, ICON_ID)]
    count = struct.unpack_from("<H", group, 4)[0]
    images = []
    for i in range(count):
        w, h, _, _, _, bits, size, image_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        expect((RT_ICON, image_id) in found, "icon image %d is missing" % image_id)
        image = found[(RT_ICON, image_id)]
        expect(len(image) == size, "icon image %d has %d bytes, its entry says %d" % (image_id, len(image), size))
        # What the image itself says: PNG or BITMAPINFOHEADER.
        if image[:8] == b"\x89PNG\r\n\x1a\n":
            real_w, real_h = struct.unpack_from(">II", image, 16)
            real_bits = 8 * {6: 4, 2: 3}.get(image[25], 0) if image[24] == 8 else 0
        else:
            real_w, real_h2, _, real_bits = struct.unpack_from("<iiHH", image, 4)
            real_h = real_h2 // 2
        expect((w or 256, h or 256) == (real_w, real_h), "icon image %d is %dx%d, its entry says %dx%d" %
               (image_id, real_w, real_h, w or 256, h or 256))
        expect(bits == real_bits, "icon image %d has %d bits, its entry says %d" % (image_id, real_bits, bits))
        images.append((real_w, real_bits))
    for size in TRUE_COLOUR_SIZES:
        expect((size, 32) in images, "the icon has no %d px image in 32-bit colour" % size)
    for size in SIXTEEN_COLOUR_SIZES:
        expect((size, 4) in images, "the icon has no %d px image in 16 colours" % size)
    print("icon %d: %s" % (ICON_ID, ", ".join("%d px %d-bit" % i for i in images)))


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in MACHINES:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        check(sys.argv[1], sys.argv[2], sys.argv[3])
    except (Fault, struct.error, UnicodeDecodeError) as e:
        print("FAIL: %s: %s" % (sys.argv[1], e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
