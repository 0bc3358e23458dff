"""Tells from a screenshot taken at device pixel ratio 2 whether a part was
drawn for that ratio or scaled up from its 1x picture.

  sharpness.py blocks <image.png> <x> <y> <width> <height>
      Prints how many 2 x 2 pixel blocks of the region are not of one colour,
      on the grid of blocks where there are fewest: none for a picture drawn
      at half the size and pixel-doubled, many along the antialiased edges
      of one drawn at the screen's resolution.
  sharpness.py glyph <image.png> <bitmap@2x.bmp>
      Finds the first glyph of a 2x button bitmap on the screenshot by its
      colours and prints how many of its pixels differ there (0: drawn from
      the 2x bitmap, pixel for pixel).
"""
import subprocess
import sys


def load(path):
    size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path + "[0]", "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return width, height, lambda x, y: raw[3 * (y * width + x):3 * (y * width + x) + 3]


def blocks(path, x0, y0, w, h):
    width, height, at = load(path)
    x1, y1 = min(x0 + w, width), min(y0 + h, height)

    def uneven(dx, dy):
        return sum(len({at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)}) > 1
                   for y in range(y0 + dy, y1 - 1, 2) for x in range(x0 + dx, x1 - 1, 2))
    return min(uneven(dx, dy) for dx in (0, 1) for dy in (0, 1))


def glyph(path, bitmap):
    width, height, at = load(path)
    bw, bh, bat = load(bitmap)
    side = bh  # the first of the bitmap's square glyphs
    background = bat(0, bh - 1)
    drawn = {(x, y): bat(x, y) for y in range(side) for x in range(side) if bat(x, y) != background}
    colours = set(drawn.values())
    found = [(x, y) for y in range(height) for x in range(width) if at(x, y) in colours]
    if not found:
        return len(drawn)
    # The glyph's top-left pixel on screen and in the bitmap.
    sx, sy = min(x for x, _ in found), min(y for _, y in found)
    gx, gy = min(x for x, _ in drawn), min(y for _, y in drawn)
    return sum(1 for (x, y), colour in drawn.items()
               if not (0 <= sx - gx + x < width and 0 <= sy - gy + y < height)
               or at(sx - gx + x, sy - gy + y) != colour)


if __name__ == "__main__":
    if sys.argv[1] == "blocks":
        print(blocks(sys.argv[2], *(int(v) for v in sys.argv[3:7])))
    else:
        print(glyph(sys.argv[2], sys.argv[3]))
