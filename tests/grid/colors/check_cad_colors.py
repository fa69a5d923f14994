"""Compares the grid's CAD colour table with ezdxf's palette.

ezdxf's default palette brightens a few very dark tones (38 becomes 88, 76
becomes 126) so they show on a black model space; for those indexes its
paper space palette keeps the plain tone of the hue pattern, and that one
must match. Channels may differ by one where published palettes round
differently.
"""
import subprocess
import sys

from ezdxf.colors import DXF_DEFAULT_COLORS, DXF_DEFAULT_PAPERSPACE_COLORS


def rgb(value):
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255)


def close(a, b):
    return all(abs(x - y) <= 1 for x, y in zip(a, b))


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    ours = {}
    for line in out.splitlines():
        i, r, g, b = map(int, line.split())
        ours[i] = (r, g, b)
    if sorted(ours) != list(range(256)):
        print("the table does not list the 256 indexes")
        return 1
    bad = []
    for i in range(256):
        model = rgb(DXF_DEFAULT_COLORS[i])
        if close(ours[i], model):
            continue
        brightened = any(m - p >= 40 for m, p in zip(model, rgb(DXF_DEFAULT_PAPERSPACE_COLORS[i])))
        if 10 <= i < 250 and brightened and close(ours[i], rgb(DXF_DEFAULT_PAPERSPACE_COLORS[i])):
            continue
        bad.append((i, ours[i], model))
    for i, got, want in bad:
        print(f"colour {i}: {got}, ezdxf {want}")
    print(f"{256 - len(bad)} of 256 colours agree")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
