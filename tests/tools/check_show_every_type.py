"""kivra-opt show for every program type: every cell of every layer table, the values outside the rows
and the shop dimension sets, each checked against the same store's JSON form."""
import json
import re
import subprocess
import sys
import unicodedata

opt = sys.argv[1]


def run(*args):
    return subprocess.run([opt, *args], check=True, capture_output=True, text=True).stdout


def g(x):
    """A number as the text form writes it (printf's %.15g)."""
    return format(x, ".15g")


def width(s):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in s)


def by_columns(line):
    """The line as one string a display column: a Korean letter takes two places."""
    out = []
    for ch in line:
        out.append(ch)
        if width(ch) == 2:
            out.append("")
    return out


tables = json.loads(run("tables", "--json"))
LINE_TYPES = [t["name"] for t in tables["line_types"]]
LINE_WEIGHTS = [w["text"] for w in tables["lineweights"]]
ARROWS = ["Dot", "Arrow", "Circle", "Slash"]
UNITS = ["Comma", "Dot", "None"]
COLUMNS = ["row", "index", "type", "name", "style", "text", "line", "linetype", "lineweight", "height", "width",
           "show", "reserved"]
RIGHT = {"row", "index", "text", "line", "height", "width", "reserved"}


def expected_cells(i, r):
    return [str(i), str(r["m_nIndex"]), r["m_sType"], r["m_sName"] or "(none)", r["m_sFontStyle"],
            str(r["m_nTextColor"]), str(r["m_nLineColor"]), f"{r['m_nLineType']} {LINE_TYPES[r['m_nLineType']]}",
            LINE_WEIGHTS[r["m_nLineWeight"]], g(r["m_dTextHeight"]), g(r["m_dWidthFactor"]),
            "yes" if r["m_bShow"] else "no", str(r["m_nReserved"])]


def check_table(lines, at, title, rows):
    assert lines[at] == f"{title} ({len(rows)} rows)", (lines[at], title)
    if not rows:
        return at + 1
    head = lines[at + 1]
    assert head.split() == COLUMNS, head
    # Each column's span from its title: a left column starts where its title does, a right one
    # ends there. Between a left column and a right one the padding can lie on either side, so
    # that span is split where two spaces part the cells (no cell holds two spaces running).
    edges = []  # (column, start or end, position)
    pos = 0
    for c, name in enumerate(COLUMNS):
        pos = head.index(name, pos)
        edges.append(pos + len(name) if name in RIGHT else pos)
        pos += len(name)
    for i, r in enumerate(rows):
        line = by_columns(lines[at + 2 + i])
        got = []
        c = 0
        while c < len(COLUMNS):
            name = COLUMNS[c]
            nxt = COLUMNS[c + 1] if c + 1 < len(COLUMNS) else None
            start = 2 if c == 0 else (edges[c] if name not in RIGHT else None)
            if name not in RIGHT and nxt in RIGHT:
                span = "".join(line[start:edges[c + 1]])
                parts = [p for p in re.split(r" {2,}", span.strip())]
                got += parts if len(parts) == 2 else [""] + parts
                got_end = edges[c + 1]
                c += 2
                continue
            if start is None:  # a right column after a right one, or after a left one's known end
                start = got_end + 2
            end = edges[c] if name in RIGHT else (edges[c + 1] - 2 if nxt and nxt not in RIGHT else None)
            if end is None:  # the last left column runs to the end of the line
                end = len(line)
            got.append("".join(line[start:end]).strip())
            got_end = end
            c += 1
        assert got == expected_cells(i, r), (title, i, got, expected_cells(i, r))
    return at + 2 + len(rows)


names = ["kivra", "zelpo", "japan", "tarnova", "quillmore", "oskavel"]
for n, name in enumerate(names):
    for program in (str(n), name, name.upper()):
        text = run("show", "--program", program)
        s = json.loads(run("show", "--program", program, "--json"))
        assert s["m_nDrwOption"] == n, (program, s["m_nDrwOption"])
        lines = text.splitlines()
        assert lines[0] == (f"Program type {n} ({name}), shop type {s['m_nShopType']}, loaded "
                            f"{'yes' if s['m_bLoaded'] else 'no'}, structure code "
                            f"{'on' if s['m_bUseStrcCode'] else 'off'}, layer prefix \"{s['m_sLayerPrefix']}\""), lines[0]
        assert lines[1] == f"Line type scale {g(s['m_dLTScale'])}, text scale {g(s['m_dScaleText'])}", lines[1]
        at = check_table(lines, 3, "Layer list", s["m_lstLayer"])
        shops = [("m_lstLayerGen", "General Drawing"), ("m_lstLayerAss", "Assembly Drawing"),
                 ("m_lstLayerSin", "Single Drawing")]
        if n == 4:
            for key, kind in shops:
                assert lines[at] == "", (at, lines[at])
                at = check_table(lines, at + 1, f"Shop layer list: {kind}", s[key])
        else:
            assert all(not s[key] for key, _ in shops)
            assert "Shop layer list" not in text
        for label, key in [("A offset from origin", "m_dDimExo"), ("B base to dimension", "m_dDimVLen"),
                           ("C dimension to dimension", "m_dDimLevelDis"), ("D extension", "m_dDimExe"),
                           ("E arrow size", "m_dArrowHeadSize"), ("F text offset", "m_dDimTvp"),
                           ("rebar mark size", "m_dRebarMarkSize"), ("rebar mark radius", "m_dRebarMarkRadius"),
                           ("rebar mark length", "m_dRebarMarkLength")]:
            assert [l.split()[-1] for l in lines if l.startswith(f"  {label}  ")] == [g(s[key])], (program, label)
        assert [l for l in lines if l.startswith("  arrow head  ")][0].split()[-2:] == \
            [str(s["m_nDimDotValue"]), ARROWS[s["m_nDimDotValue"]]]
        sets = lines.index("Shop dimension sets")
        assert lines[sets + 1].split() == ["set", "ExoTB", "ExoLR", "VLenTB", "VLenLR", "LevelDisTB", "LevelDisLR",
                                           "ExeTB", "ExeLR", "ArrowHeadSizeTB", "ArrowHeadSizeLR", "TvpTB", "TvpLR",
                                           "arrow", "unit"], lines[sets + 1]
        for k, (key, kind) in enumerate([("m_DimSetGen", "General"), ("m_DimSetAss", "Assembly"),
                                         ("m_DimSetSin", "Single")]):
            d = s[key]
            distances = [g(v) for f, v in d.items() if f.startswith("d")]
            assert lines[sets + 2 + k].split() == [kind, *distances, str(d["nDimDotValue"]),
                                                   ARROWS[d["nDimDotValue"]], str(d["nUnit"]), UNITS[d["nUnit"]]], \
                (program, lines[sets + 2 + k])
        order = ["T x W x L", "L x W x T", "W x T x L"][s["m_nJewonType"]]
        assert f"Size text: order {s['m_nJewonType']} \"{order}\", parts 0x{s['m_nJewonFlag']:X} (" in text, program
print("ok")
