"""Drawings as a firm draws them, written by ezdxf: a 1:40 sheet with model space work on the older
layer codes, paper space titles, layouts whose viewports freeze layers and override colours,
dimensions with their blocks, hatches, MTEXT with inline formatting, leaders, multileaders, nested
blocks with attributes, a group, an xref, a big-font text style.

firm_drawings.py OUTDIR   writes OUTDIR/firm-<release>.dxf for R2000 (code page 949), R2010, R2018

What each layer is there for (the oskavel standard, where CS-xxxx are older codes):
  CS-DIML   model objects, frozen in viewport A; OV-DIML exists and holds objects there: kept
  CS-CONC   model objects and an insert (so not renamed), frozen in viewport A: OV-CONC added,
            frozen in A; $CLAYER
  CS-TXTG   a text frozen in viewport B, no insert: the entry is renamed (its freeze goes with it)
  CS-NOTE   a text and an insert, its colour overridden in viewport A: kept
  CS-HATH   off, a hatch and an insert: OV-SOILNAIL added, off
  CS-CENT__5 a centre line drawn with line type 5: moves to OV-CENT__5
  CS-SYMB   symbols and an insert; OV-SYMB exists empty, frozen in viewport B: thawed there
  CS-DETL   the dimensions (their blocks' arrowheads and texts on it too): the layer empties and
            is renamed
  CS-CONH   a line; OV-CONH exists with a line: the objects move, fix purges the emptied CS-CONH
  CS-PLTC   a line, frozen in viewport B as OV-PLTC (which exists empty) is: moves, and fix keeps
            the emptied layer, which the viewport still names
  CS-BARC   a line and an insert; OV-BARC exists empty and off: turned on as the line moves onto it
  CS-PLTH   a line, an insert in paper space, frozen in viewport A: OV-RLINNING added frozen in A
  CS-CONR   empty; OV-TOPO exists: fix purges the empty older code
  CS-MIS1   a line and an insert, named by a layer state: kept (the state keeps it by name)
  CS-TXTG is named by that layer state too: renamed there with its entry
  CS-MIS2   a line, named by a layer filter (LAYER_FILTER, 8 groups): the entry is renamed, and
            so is the filter's name for it
  CS-WELD   a line, its lineweight overridden in viewport B: the entry, override and all, is renamed
  CS-RCON   a line and an insert, its colour, line type and transparency overridden in viewport A
            and its lineweight in B: OV_EXCAV added with the same overrides
  CS-DIAL   a line and an insert, its colour overridden in A; OV-DESI exists empty, with no
            extension dictionary: it gets one, with the override
  CS-DIAF   a line and an insert, its colour and lineweight overridden in A, its colour in B;
            OV-SOIL exists empty with the same colour in B: A's colour goes into its colour record,
            a lineweight record is added to its dictionary
  CS-BARR   a line and an insert, its colour overridden in A; OV-SROCK holds a line and the same
            override: the line moves, nothing to carry
  CS-BARH   a line and an insert, its colour overridden in A; OV-BARH exists empty with another
            colour in A: kept
  BASE|CS-CONC  the xref's layer
"""
import os
import sys

import ezdxf
import ezdxf.math
import ezdxf.render

RELEASES = ["R2000", "R2010", "R2018"]
SCALE = 40  # the drawing's scale; model space texts are this many times the paper size


def make_firm(release, path):
    doc = ezdxf.new(release, setup=True)
    if release == "R2000":
        doc.encoding = "cp949"
    layers = {"CS-DIML": 1, "OV-DIML": 1, "CS-CONC": 4, "CS-TXTG": 7, "CS-NOTE": 2, "CS-HATH": 3,
              "CS-CENT__5": 1, "CS-SYMB": 5, "OV-SYMB": 5, "CS-DETL": 1, "도면-제목": 7, "CS-CONH": 3,
              "OV-CONH": 3, "CS-PLTC": 2, "OV-PLTC": 2, "CS-BARC": 6, "OV-BARC": 6, "CS-PLTH": 7, "CS-MIS1": 4,
              "CS-CONR": 7, "OV-TOPO": 7, "CS-MIS2": 2, "CS-WELD": 3, "CS-RCON": 1, "CS-DIAL": 2,
              "OV-DESI": 2, "CS-DIAF": 5, "OV-SOIL": 5, "CS-BARR": 3, "OV-SROCK": 3, "CS-BARH": 6, "OV-BARH": 6}
    for name, color in layers.items():
        doc.layers.add(name, color=color)
    doc.layers.get("CS-HATH").off()
    doc.layers.get("OV-BARC").off()
    doc.header["$CLAYER"] = "CS-CONC"
    style = doc.styles.add("HANGUL", font="txt.shx")
    style.dxf.bigfont = "whgtxt.shx"

    # Nested blocks with attributes: MARK holds a text and an attribute, NEST inserts MARK at 2.
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 2, dxfattribs={"layer": "CS-SYMB"})
    mark.add_attdef("NO", (0, 3), dxfattribs={"layer": "CS-SYMB", "height": 2.5})
    nest = doc.blocks.new("NEST")
    nest.add_blockref("MARK", (0, 0), dxfattribs={"layer": "0", "xscale": 2, "yscale": 2})
    nest.add_line((-5, 0), (5, 0), dxfattribs={"layer": "CS-SYMB"})
    # Texts judged by their placements: TAG's text is 1.25 high, the standard's 2.5 on paper.
    doc.styles.add("A_STANDARD", font="txt.shx")
    note = {"layer": "OV-NOTE", "style": "A_STANDARD"}
    tag = doc.blocks.new("TAG")
    tag.add_text("T", dxfattribs=dict(note, height=1.25)).set_pos((0, 0))
    doc.blocks.new("TAGS").add_blockref("TAG", (0, 0), dxfattribs={"xscale": 4, "yscale": 4})

    msp = doc.modelspace()
    msp.add_line((0, 0), (4000, 0), dxfattribs={"layer": "CS-DIML"})
    msp.add_line((0, 50), (4000, 50), dxfattribs={"layer": "OV-DIML"})
    msp.add_circle((2000, 2000), 300, dxfattribs={"layer": "CS-CONC"})
    msp.add_lwpolyline([(0, 0), (500, 500), (1000, 0)], dxfattribs={"layer": "CS-CONC"})
    msp.add_blockref("MARK", (100, 100), dxfattribs={"layer": "CS-CONC"}).add_auto_attribs({"NO": "가1"})
    msp.add_text("총괄 표제", dxfattribs={"layer": "CS-TXTG", "height": 2.5 * SCALE}).set_pos((0, 3000))
    msp.add_text("주기", dxfattribs={"layer": "CS-NOTE", "height": 2.5 * SCALE, "style": "HANGUL"})
    msp.add_blockref("MARK", (300, 100), dxfattribs={"layer": "CS-NOTE"})
    hatch = msp.add_hatch(color=3, dxfattribs={"layer": "CS-HATH"})
    hatch.paths.add_polyline_path([(0, 0), (100, 0), (100, 100), (0, 100)], is_closed=True)
    msp.add_blockref("MARK", (500, 100), dxfattribs={"layer": "CS-HATH"})
    msp.add_line((0, -100), (4000, -100), dxfattribs={"layer": "CS-CENT__5"})
    msp.add_circle((800, 800), 40, dxfattribs={"layer": "CS-SYMB"})
    msp.add_line((0, 200), (4000, 200), dxfattribs={"layer": "CS-CONH", "linetype": "DASHED"})
    msp.add_line((0, 250), (4000, 250), dxfattribs={"layer": "OV-CONH"})
    msp.add_line((0, 300), (4000, 300), dxfattribs={"layer": "CS-PLTC"})
    msp.add_line((0, 350), (4000, 350), dxfattribs={"layer": "CS-BARC"})
    msp.add_blockref("MARK", (700, 100), dxfattribs={"layer": "CS-BARC"})
    msp.add_line((0, 400), (4000, 400), dxfattribs={"layer": "CS-PLTH"})
    msp.add_line((0, 450), (4000, 450), dxfattribs={"layer": "CS-MIS1"})
    msp.add_blockref("MARK", (900, 100), dxfattribs={"layer": "CS-MIS1"})
    msp.add_line((0, 500), (4000, 500), dxfattribs={"layer": "CS-MIS2"})
    msp.add_line((0, 550), (4000, 550), dxfattribs={"layer": "CS-WELD"})
    # Older codes whose viewport overrides go with their objects (or not), each with an insert
    # that keeps the old entry.
    for y, name in ((600, "CS-RCON"), (650, "CS-DIAL"), (700, "CS-DIAF"), (750, "CS-BARR"), (800, "CS-BARH")):
        msp.add_line((0, y), (4000, y), dxfattribs={"layer": name})
        msp.add_blockref("MARK", (1100 + y, 100), dxfattribs={"layer": name})
    msp.add_line((0, 770), (4000, 770), dxfattribs={"layer": "OV-SROCK"})
    # A layer filter as an insert's ACAD_FILTER dictionary holds one; its layer names are
    # written below (ezdxf keeps none).
    layer_filter = doc.objects.new_entity("LAYER_FILTER", {"owner": doc.rootdict.dxf.handle})
    doc.rootdict["KIVRA_LAYER_FILTER"] = layer_filter
    # A named layer state as CAD programs keep one: layer names with their flags.
    state = doc.rootdict.add_xrecord("KIVRA_LAYER_STATE")
    state.reset([(1, "발행"), (8, "CS-TXTG"), (90, 1), (8, "CS-MIS1"), (90, 0)])
    msp.add_blockref("NEST", (900, 900), dxfattribs={"layer": "CS-SYMB", "xscale": 10, "yscale": 10})
    msp.add_text("주기 맞음", dxfattribs=dict(note, height=2.5 * SCALE)).set_pos((0, 2800))
    msp.add_text("주기 작음", dxfattribs=dict(note, height=2.5)).set_pos((0, 2700))  # a paper size in model space
    msp.add_blockref("TAG", (0, 2600), dxfattribs={"xscale": 2 * SCALE, "yscale": 2 * SCALE})  # 100: right
    msp.add_blockref("TAG", (0, 2550), dxfattribs={"xscale": SCALE, "yscale": SCALE})  # 50: too small
    msp.add_blockref("TAGS", (0, 2500), dxfattribs={"xscale": 20, "yscale": 20})  # 4 x 20 x 1.25 = 100: right
    msp.add_mtext("{\\fArial|b1;굵게}\\P\\H2x;두 배\\P\\C1;빨강",
                  dxfattribs={"layer": "CS-NOTE", "char_height": 2.5 * SCALE}).set_location((0, 2500))
    msp.add_leader([(0, 0), (100, 100), (200, 100)], dxfattribs={"layer": "CS-DIML"})
    if release != "R2000":
        ml = msp.add_multileader_mtext("Standard")
        ml.set_content("인출선", char_height=2.5 * SCALE)
        ml.add_leader_line(ezdxf.render.ConnectionSide.left, [ezdxf.math.Vec2(1000, 1000)])
        ml.build(insert=ezdxf.math.Vec2(1200, 1100))
        ml.multileader.dxf.layer = "CS-DIML"
    for x in (0, 1000):
        dim = msp.add_linear_dim(base=(x, -300), p1=(x, -200), p2=(x + 800, -200),
                                 dxfattribs={"layer": "CS-DETL"})
        dim.render()
    group = doc.groups.new("외곽")
    group.extend([e for e in msp.query('LINE[layer=="CS-DIML"]')])

    # An attached drawing and its layer.
    doc.add_xref_def("base.dxf", "BASE")
    doc.layers.add("BASE|CS-CONC", color=4).dxf.flags = 16 | 32
    msp.add_blockref("BASE", (0, 0), dxfattribs={"layer": "0"})

    # Two layouts: titles in paper units; viewport A freezes CS-DIML and CS-CONC and overrides
    # CS-NOTE's colour; viewport B freezes CS-TXTG and OV-SYMB.
    sheet = doc.layouts.new("도면1")  # (ezdxf's audit fails after a layout's rename)
    a = sheet.add_viewport(center=(200, 150), size=(380, 260), view_center_point=(2000, 1500),
                           view_height=260 * SCALE)
    a.frozen_layers = ["CS-DIML", "CS-CONC", "CS-PLTH"]
    sheet.add_blockref("MARK", (300, 20), dxfattribs={"layer": "CS-PLTH"})
    sheet.add_text("일반도 S=1:40", dxfattribs={"layer": "도면-제목", "height": 5.0}).set_pos((10, 10))
    sheet.add_text("주기 (도면)", dxfattribs=dict(note, height=2.5)).set_pos((10, 20))
    sheet.add_blockref("TAG", (10, 30), dxfattribs={"xscale": 2, "yscale": 2})  # 2.5: right
    second = doc.layouts.new("도면2")
    b = second.add_viewport(center=(200, 150), size=(380, 260), view_center_point=(2000, 1500),
                            view_height=260 * SCALE)
    b.frozen_layers = ["CS-TXTG", "OV-SYMB", "CS-PLTC", "OV-PLTC"]
    second.add_text("큰 주기", dxfattribs=dict(note, height=2.5 * SCALE)).set_pos((10, 20))  # model size on paper
    over = doc.layers.get("CS-NOTE").get_vp_overrides()
    over.set_color(a.dxf.handle, 6)
    over.commit()
    weld = doc.layers.get("CS-WELD").get_vp_overrides()
    weld.set_lineweight(b.dxf.handle, 70)
    weld.commit()
    a_, b_ = a.dxf.handle, b.dxf.handle
    overrides = {"CS-RCON": [("color", a_, 3), ("linetype", a_, "DASHED"), ("transparency", a_, 0.5),
                             ("lineweight", b_, 50)],
                 "CS-DIAL": [("color", a_, 4)],
                 "CS-DIAF": [("color", a_, 6), ("lineweight", a_, 35), ("color", b_, 2)],
                 "OV-SOIL": [("color", b_, 2)],
                 "CS-BARR": [("color", a_, 5)], "OV-SROCK": [("color", a_, 5)],
                 "CS-BARH": [("color", a_, 1)], "OV-BARH": [("color", a_, 2)]}
    for name, items in overrides.items():
        over = doc.layers.get(name).get_vp_overrides()
        for what, vp, value in items:
            getattr(over, "set_" + what)(vp, value)
        over.commit()
    doc.saveas(path)
    with open(path, "rb") as f:
        data = f.read()
    head, marker, tail = data.partition(b"LAYER_FILTER\n")
    subclass = b"AcDbLayerFilter\n"
    at = tail.index(subclass) + len(subclass)
    with open(path, "wb") as f:
        f.write(head + marker + tail[:at] + b"  8\nCS-MIS2\n" + tail[at:])


def main_into(out):
    os.makedirs(out, exist_ok=True)
    for release in RELEASES:
        make_firm(release, os.path.join(out, "firm-%s.dxf" % release))


if __name__ == "__main__":
    main_into(sys.argv[1])
