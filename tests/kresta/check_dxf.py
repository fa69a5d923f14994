"""Reads DXF files of the drawing library back with ezdxf, an independent reader.

check_dxf.py objects FILE      the objects drawing the test program writes
check_dxf.py apply OPT OUTDIR  kivra-opt apply of every program type, against kivra-opt show --json
"""
import json
import math
import subprocess
import sys

import ezdxf

PROGRAMS = ["kivra", "zelpo", "japan", "tarnova", "quillmore", "oskavel"]
LINE_TYPES = ["CONTINUOUS", "DASH", "DOT", "LDASHDOT", "LDASHDOTDOT", "HIDDEN", "CENTER2", "DASHED", "CENTER",
              "HIDDEN2", "A-DASHD01", "A-DASHD01H", "A-DASHD01X", "A-DASDT01", "A-DASDT01H", "A-DASDT01X",
              "A-CENTR01", "A-CENTR01H", "A-CENTR01X", "A-HIDDN01", "A-HIDDN01H", "A-HIDDN01X", "A-DIVID01",
              "A-DIVID01H", "A-DIVID01X"]
# The lineweight table of the layer page, as its texts read.
WEIGHT_TEXTS = ["Default", "0.00 mm", "0.05 mm", "0.09 mm", "0.13 mm", "0.15 mm", "0.18 mm", "0.20 mm",
                "0.30 mm", "0.35 mm", "0.40 mm", "0.50 mm", "0.53 mm", "0.60 mm", "0.70 mm", "0.80 mm",
                "0.90 mm", "1.00 mm", "1.06 mm", "1.20 mm", "1.40 mm", "1.58 mm", "2.00 mm", "2.11 mm"]


def dxf_weight(index):
    if index <= 0 or index >= len(WEIGHT_TEXTS):
        return -3  # "Default"
    return round(float(WEIGHT_TEXTS[index].split()[0]) * 100)


def dxf_color(color):
    # A layer holds 1..255; "no colour" (-1) is a layer turned off, ByBlock (0) white.
    if color == -1:
        return -7
    return color if 1 <= color <= 255 else 7


def load_clean(path):
    doc = ezdxf.readfile(path)
    assert doc.dxfversion == "AC1015", doc.dxfversion
    auditor = doc.audit()
    assert not auditor.has_errors, [e.message for e in auditor.errors]
    assert not auditor.fixes, [f.message for f in auditor.fixes]
    names = [lt.dxf.name.upper() for lt in doc.linetypes]
    for lt in LINE_TYPES:
        assert lt in names, "line type missing: " + lt
    return doc


def check_objects(path):
    doc = load_clean(path)
    msp = doc.modelspace()
    texts = [e.dxf.text for e in msp.query("TEXT")]
    assert "일반 TEXT 문자" in texts, texts
    mtexts = [e.plain_text() for e in msp.query("MTEXT")]
    assert "첫 줄\n둘째 줄 €" in mtexts, mtexts
    circles = msp.query("CIRCLE")
    assert any(math.isclose(c.dxf.radius, 4) and c.dxf.layer == "SYMBOLMARK" for c in circles)
    arcs = msp.query("ARC")
    assert len(arcs) == 1 and math.isclose(arcs[0].dxf.end_angle, 180)
    inserts = msp.query("INSERT")
    assert len(inserts) == 1
    ins = inserts[0]
    assert ins.dxf.name == "철근마크", ins.dxf.name
    assert [(a.dxf.tag, a.dxf.text) for a in ins.attribs] == [("NO", "A12")]
    block = doc.blocks.get("철근마크")
    assert block is not None
    assert [e.dxftype() for e in block] == ["CIRCLE", "ATTDEF"], [e.dxftype() for e in block]
    assert block.query("ATTDEF")[0].dxf.prompt == "번호"
    style = doc.styles.get("A_STANDARD")
    assert (style.dxf.font, style.dxf.bigfont) == ("romans.shx", "whgtxt.shx")
    # The dimension is written as its lines and its measured text.
    assert "50" in texts, texts
    assert doc.layers.get("DIMENSION").dxf.color == 1


def check_apply(opt, outdir):
    for program in PROGRAMS:
        path = f"{outdir}/apply-{program}.dxf"
        subprocess.run([opt, "apply", "--program", program, "-o", path], check=True)
        store = json.loads(subprocess.run([opt, "show", "--program", program, "--json"], check=True,
                                          capture_output=True, text=True).stdout)
        check_drawing_of_store(program, path, store)
    check_apply_file(opt, outdir)


def check_apply_file(opt, outdir):
    """apply --file: the drawing follows an edited option file, not the defaults."""
    run = lambda *args: subprocess.run([opt, *args], check=True, capture_output=True, text=True).stdout
    store = json.loads(run("show", "--program", "zelpo", "--json"))
    store["m_lstLayer"][40]["m_nLineColor"] = 5
    store["m_lstLayer"][40]["m_nLineType"] = 6
    store["m_lstLayer"][7]["m_sName"] = "CS-린콘크리트"
    store["m_lstLayer"][52]["m_bShow"] = False
    with open(f"{outdir}/edited.json", "w", encoding="utf-8") as f:
        json.dump(store, f, ensure_ascii=False)
    run("convert", f"{outdir}/edited.json", f"{outdir}/edited.opt")
    run("apply", "--program", "zelpo", "--file", f"{outdir}/edited.opt", "-o", f"{outdir}/apply-file.dxf")
    loaded = json.loads(run("dump", f"{outdir}/edited.opt", "--program", "zelpo", "--json"))
    assert loaded["m_lstLayer"][40]["m_nLineColor"] == 5
    # m_bShow is not stored in option files: the row reads back shown.
    assert loaded["m_lstLayer"][52]["m_bShow"] is True
    check_drawing_of_store("zelpo --file", f"{outdir}/apply-file.dxf", loaded)
    layers = {layer.dxf.name: layer for layer in load_clean(f"{outdir}/apply-file.dxf").layers}
    assert layers["CS-DIML"].dxf.color == 5 and layers["CS-DIML"].dxf.linetype.upper() == "CENTER2"
    assert "CS-린콘크리트" in layers


def check_drawing_of_store(program, path, store):
    doc = load_clean(path)
    # Rows are applied in order (the three shop lists one after another);
    # a layer name several rows share ends with the values of the last.
    want = {}
    for key in ["m_lstLayer", "m_lstLayerGen", "m_lstLayerAss", "m_lstLayerSin"]:
        for row in store[key]:
            if row["m_bShow"]:
                want[row["m_sName"] or "NONAME"] = row
    assert want, program
    got = {layer.dxf.name: layer for layer in doc.layers}
    for name, row in want.items():
        assert name in got, f"{program}: layer {name} missing"
        layer = got[name]
        actual = (layer.dxf.color, layer.dxf.linetype.upper(), layer.dxf.lineweight)
        expected = (dxf_color(row["m_nLineColor"]), LINE_TYPES[row["m_nLineType"]],
                    dxf_weight(row["m_nLineWeight"]))
        assert actual == expected, f"{program}: layer {name}: {actual} != {expected}"
    # ezdxf adds "Defpoints" of its own when a file has none.
    assert set(got) - {"Defpoints"} == set(want) | {"0"}, f"{program}: extra layers {set(got) - set(want)}"
    # The legend: one sample line and one role text on every layer.
    msp = doc.modelspace()
    for name, row in want.items():
        lines = msp.query(f'LINE[layer=="{name}"]')
        assert len(lines) >= 1, f"{program}: no sample line on {name}"
        texts = [t.dxf.text for t in msp.query(f'TEXT[layer=="{name}"]')]
        assert any(row["m_sType"] in t for t in texts), f"{program}: no role text on {name}: {texts}"
    # Rows are spaced by their texts' heights: no role text runs into the next
    # row's (a text reaches a quarter of its height below its baseline).
    columns = {}
    for t in msp.query("TEXT"):
        x, y, _ = t.dxf.insert
        if t.dxf.layer in want:
            columns.setdefault(round(x, 6), []).append((y, t.dxf.height, t.dxf.text))
    for texts in columns.values():
        texts.sort(reverse=True)
        for (ya, ha, ta), (yb, hb, tb) in zip(texts, texts[1:]):
            assert yb + hb <= ya - 0.25 * ha + 1e-9, \
                f"{program}: {tb!r} (height {hb}) runs into {ta!r} (height {ha}) above it"
    # Readers fit their view to the header's extents: every text must lie inside.
    (x0, y0, _), (x1, y1, _) = doc.header["$EXTMIN"], doc.header["$EXTMAX"]
    for t in msp.query("TEXT"):
        x, y, _ = t.dxf.insert
        right = x + 0.5 * len(t.dxf.text) * t.dxf.height
        assert x0 <= x and right <= x1 and y0 <= y and y + t.dxf.height <= y1, \
            f"{program}: text {t.dxf.text!r} outside the extents {x0, y0, x1, y1}"
    style_names = {s.dxf.name for s in doc.styles}
    for style, shx, big in zip(store["m_arrStyleName"], store["m_arrFontShx"], store["m_arrFontBig"]):
        assert style in style_names, style
        st = doc.styles.get(style)
        assert (st.dxf.font, st.dxf.bigfont) == (shx, big), (style, st.dxf.font, st.dxf.bigfont)


if __name__ == "__main__":
    if sys.argv[1] == "objects":
        check_objects(sys.argv[2])
    elif sys.argv[1] == "apply":
        check_apply(sys.argv[2], sys.argv[3])
    else:
        sys.exit("usage: check_dxf.py objects FILE | apply OPT OUTDIR")
    print("ok")
