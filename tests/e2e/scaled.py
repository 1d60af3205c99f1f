"""A picture in the game's pixels as a screen at another scale must show it.

    scaled.py DPI IN.ppm OUT.ppm

Game pixel x covers the screen's pixels from up(x) to up(x + 1) - 1: each of the screen's pixels
shows the game pixel its centre falls in, so at 192 dots per inch every pixel becomes an exact
2 x 2 block and at 144 the rows and columns take 1, 2, 1, 2… pixels in turn. IN and OUT are
binary PPM files (ImageMagick's ppm: with -depth 8).
"""

import re
import sys

UNSCALED = 96


def main():
    dpi = int(sys.argv[1])
    data = open(sys.argv[2], "rb").read()
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(header[1]), int(header[2])
    pixels = data[header.end():]

    def up(x):
        return -((UNSCALED - 2 * x * dpi) // (2 * UNSCALED))

    def down(x):
        return (2 * x + 1) * UNSCALED // (2 * dpi)

    columns = [down(x) for x in range(up(width))]
    rows = []
    for y in range(up(height)):
        row = pixels[down(y) * width * 3:(down(y) + 1) * width * 3]
        rows.append(b"".join(row[3 * x:3 * x + 3] for x in columns))
    with open(sys.argv[3], "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (up(width), up(height)) + b"".join(rows))


main()
