#!/ usr / bin / env python3
"""Draws the image folders the palette's Images tab offers (data/Bullets, Buttons, Icons,
Lines and Tiles), with the drawing helpers of make_themes.py.

Standard library only; run from anywhere: python3 scripts/make_image_folders.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_themes import THEMES, button, inside_arrow, question, rule, tile, write_gif  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

INKS = {
    "red": (0xC0, 0x20, 0x20),
    "green": (0x2E, 0x8B, 0x2E),
    "blue": (0x1F, 0x4E, 0xB0),
    "gold": (0xD0, 0x9A, 0x00),
}


def bullet(ink, shape):
    size = 12
    pal = [(255, 255, 255), ink, tuple(min(255, c + 90) for c in ink)]
    px = []
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            if shape == "ball":
                r = math.hypot(x - c, y - c)
                v = 0 if r > 5.2 else (2 if math.hypot(x - c + 1.5, y - c + 1.5) < 1.8 else 1)
            elif shape == "square":
                v = 1 if 2 <= x <= 9 and 2 <= y <= 9 else 0
            else:  # diamond
                v = 1 if abs(x - c) + abs(y - c) <= 5 else 0
            px.append(v)
    return size, size, pal, px, 0


def icon(ink, draw):
    size = 32
    pal = [(255, 255, 255), ink, (0xF4, 0xF4, 0xF4), (0x40, 0x40, 0x40)]
    px = [draw(x, y) for y in range(size) for x in range(size)]
    return size, size, pal, px, 0


def envelope(x, y):
    if not (3 <= x <= 28 and 8 <= y <= 24):
        return 0
    if x in (3, 28) or y in (8, 24) or abs((x - 15.5) * 0.62 - (y - 8)) < 0.7 or abs(
            (15.5 - x) * 0.62 - (y - 8)) < 0.7:
        return 3
    return 2


def star(x, y):
    cx, cy = x - 15.5, y - 16
    angle = math.atan2(cy, cx)
    r = math.hypot(cx, cy)
    reach = 7 + 7 * (0.5 + 0.5 * math.cos(5 * (angle + math.pi / 2)))
    return 1 if r <= reach else 0


def page(x, y):
    if not (7 <= x <= 24 and 3 <= y <= 28):
        return 0
    if x in (7, 24) or y in (3, 28):
        return 3
    return 3 if y % 4 == 0 and 10 <= x <= 21 and y > 6 else 2


def main():
    ocean, meadow, sand = THEMES["ocean"], THEMES["meadow"], THEMES["sand"]
    folders = {
        "Bullets": {f"{shape}_{name}.gif": bullet(ink, shape)
                    for name, ink in INKS.items() for shape in ("ball", "square", "diamond")},
        "Buttons": {
            "back.gif": button(ocean, lambda x, y: inside_arrow(x, y, 32, "w")),
            "next.gif": button(ocean, lambda x, y: inside_arrow(x, y, 32, "e")),
            "top.gif": button(meadow, lambda x, y: inside_arrow(x, y, 32, "n")),
            "down.gif": button(meadow, lambda x, y: inside_arrow(x, y, 32, "s")),
            "help.gif": button(sand, question),
        },
        "Icons": {
            "mail.gif": icon(INKS["blue"], envelope),
            "star.gif": icon(INKS["gold"], star),
            "page.gif": icon(INKS["blue"], page),
        },
        "Lines": {f"line_{name}.gif": rule(colors) for name, colors in THEMES.items()},
        "Tiles": {f"tile_{name}.gif": tile(colors) for name, colors in THEMES.items()},
    }
    for folder, images in folders.items():
        out = os.path.join(DATA, folder)
        os.makedirs(out, exist_ok=True)
        for name, (w, h, pal, px, transparent) in images.items():
            write_gif(os.path.join(out, name), w, h, pal, px, transparent)


if __name__ == "__main__":
    main()
