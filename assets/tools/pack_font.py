"""Packs a TrueType font into the container that the font driver loads.

usage: pack_font.py FONT OUTPUT
"""

import struct
import sys
from pathlib import Path

LABEL = b"5183 font container"  # the first 20 bytes are free; the driver does not read them


def main(font, output):
    data = Path(font).read_bytes()
    checksum = sum(struct.unpack_from(f"<{len(data) // 4}I", data)) % 2**32
    Path(output).parent.mkdir(parents=True, exist_ok=True)
    Path(output).write_bytes(struct.pack("<20sII", LABEL, len(data), checksum) + data)


if __name__ == "__main__":
    main(*sys.argv[1:])
