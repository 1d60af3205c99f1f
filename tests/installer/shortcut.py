"""Prints what a Windows shortcut (.lnk) holds: its target, its working folder and its icon
(path,index), one a line, empty where the shortcut has none."""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, IS_UNICODE = 0x1, 0x2, 0x80
# The optional strings, in the order they follow the link's location.
STRINGS = (("name", 0x4), ("relative path", 0x8), ("working folder", 0x10),
           ("arguments", 0x20), ("icon", 0x40))


def read(data):
    flags, = struct.unpack_from("<I", data, 0x14)
    icon_index, = struct.unpack_from("<i", data, 0x38)
    at = struct.unpack_from("<I", data, 0)[0]
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = ""
    if flags & HAS_LINK_INFO:
        size, _, info_flags, _, path_offset = struct.unpack_from("<5I", data, at)
        if info_flags & 0x1:  # on a local volume: its path follows, in the system's code page
            end = data.index(b"\0", at + path_offset)
            target = data[at + path_offset:end].decode("latin-1")
        at += size
    strings = {}
    for name, flag in STRINGS:
        if flags & flag:
            count, = struct.unpack_from("<H", data, at)
            at += 2
            length = count * 2 if flags & IS_UNICODE else count
            encoding = "utf-16-le" if flags & IS_UNICODE else "latin-1"
            # Some writers count the closing NUL too.
            strings[name] = data[at:at + length].decode(encoding).rstrip("\0")
            at += length
    icon = strings.get("icon", "")
    return target, strings.get("working folder", ""), f"{icon},{icon_index}" if icon else ""


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as link:
        print("\n".join(read(link.read())))
