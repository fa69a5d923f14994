"""kivra-opt show: Korean role texts line up with the ASCII columns."""
import subprocess
import sys
import unicodedata

opt = sys.argv[1]


def width(s):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in s)


out = subprocess.run([opt, "show", "--program", "zelpo"], check=True, capture_output=True, text=True).stdout
lines = out.splitlines()
head = lines.index("Layer list (55 rows)")
table = lines[head + 1:head + 57]
title = table[0]
col = title.index("name")
for line in table[1:]:
    # The name column starts at the same display column on every row.
    prefix_cols = 0
    for i, ch in enumerate(line):
        if prefix_cols == col:
            assert line[i] != " " and line[i - 1] == " ", line
            break
        prefix_cols += width(ch)
    else:
        raise AssertionError("row too short: " + line)
assert "  40     40  치수선" in out, "row 40 missing"
for needed in ["Text styles (1)", "A_STANDARD  romans.shx  whgtxt.shx", "pen 1: 0.09 mm", "pen 44: 0.18 mm",
               "Size text: order 2", "grouped integers on"]:
    assert needed in out, needed
assert "pen 9:" not in out
print("ok")
