"""Draws placeholder frames for every frame image the frame-animation descriptions name, so that
effects, transformations and death icons play (and time their ends) before real art exists, and a
placeholder texture for every fighter skeleton the looks table names (its `res_png_path` and
`res_tpng_path`), which the battle's loading screen preloads.

Each frame is a small RGBA PNG: a frame in the animation's own colour with a disc that grows over
the frames, so a playing effect reads as motion. Images that already exist are left alone, so real
art dropped in place is never overwritten.

Run after ani_descriptions.py: python3 tools/tablegen/placeholder_art.py
"""

import colorsys
import json
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLE = os.path.join(ROOT, "res", "Scripts", "data", "DB_AnimationList.json")
LOOKS = os.path.join(ROOT, "res", "Scripts", "data", "DB_career_resouse.json")
SIZE = 64


def png(width, height, pixels):
    """pixels: rows of bytes, RGBA."""
    raw = b"".join(b"\x00" + row for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def frame_image(seed, k, count):
    r, g, b = (int(c * 255) for c in colorsys.hsv_to_rgb((seed * 0.137) % 1.0, 0.7, 1.0))
    edge = bytes((r, g, b, 255))
    fill = bytes((r, g, b, 160))
    clear = bytes((0, 0, 0, 0))
    c = (SIZE - 1) / 2
    radius = 4 + (SIZE / 2 - 8) * (k + 1) / max(count, 1)
    rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            if x < 2 or y < 2 or x >= SIZE - 2 or y >= SIZE - 2:
                row += edge
            elif (x - c) ** 2 + (y - c) ** 2 <= radius ** 2:
                row += fill
            else:
                row += clear
        rows.append(bytes(row))
    return png(SIZE, SIZE, rows)


def put(image, data):
    """Writes the image unless it exists; true when written."""
    out = os.path.join(ROOT, "res", *image.split("/"))
    if os.path.exists(out):
        return False
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(data)
    return True


def table_rows(path):
    """The rows of a generated table, and its column numbers by key."""
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    return table["rows"], {k: i for i, k in enumerate(table["keys"])}


def skeleton_textures():
    rows, col = table_rows(LOOKS)
    written = 0
    for row in rows:
        for column in ("res_png_path", "res_tpng_path"):
            for image in str(row[col[column]]).split(","):
                if image.endswith(".png"):
                    written += put(image, frame_image(row[col["id"]], 3, 4))
    return written


def main():
    rows, col = table_rows(TABLE)
    written = 0
    for row in rows:
        config = row[col["config"]]
        path = os.path.join(ROOT, "res", *config.split("/"))
        with open(path, encoding="utf-8") as f:
            frames = json.load(f)[row[col["name"]]][1:]
        for k, image in enumerate(frames):
            written += put(image, frame_image(row[col["id"]], k, len(frames)))
    print("wrote %d placeholder frames and %d skeleton textures" % (written, skeleton_textures()))


if __name__ == "__main__":
    main()
