"""Writes test drawings with ezdxf (an independent DXF writer) in every release the reader takes.

make_drawings.py OUTDIR   writes OUTDIR/<release>.dxf for R12, R2000, R2004, R2007, R2010, R2013, R2018

Each drawing has Korean layer names and texts, a block with attributes (inserted with attribute
values), model space and paper space objects, and objects on the older layer codes CS-DIML, CS-CONC
and CS-CENT (inserts among them, which keep their layer when objects move). Releases before 2007 are
written in code page 949 (ANSI_949), as Korean CAD programs write them.
"""
import os
import sys

import ezdxf

RELEASES = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def make(release, path):
    doc = ezdxf.new(release)
    if release in ("R12", "R2000", "R2004"):
        doc.encoding = "cp949"  # $DWGCODEPAGE ANSI_949
    for name, color in (("CS-DIML", 1), ("CS-CONC", 2), ("도면층-한글", 3), ("CS-NOTE", 4), ("CS-CENT", 5)):
        doc.layers.add(name, color=color)
    doc.styles.add("한글체", font="whgtxt.shx")

    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 2, dxfattribs={"layer": "CS-CONC"})
    mark.add_attdef("NO", (0, 0), dxfattribs={"layer": "CS-DIML", "height": 1.5})
    mark.add_line((-2, 0), (2, 0), dxfattribs={"layer": "도면층-한글"})

    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "CS-DIML"})
    msp.add_line((0, 10), (100, 10), dxfattribs={"layer": "도면층-한글"})
    msp.add_circle((50, 50), 5, dxfattribs={"layer": "CS-CONC"})
    # A centre line whose new layer needs a line type the drawing lacks; an insert keeps CS-CENT.
    msp.add_line((0, -5), (100, -5), dxfattribs={"layer": "CS-CENT"})
    msp.add_blockref("MARK", (80, 30), dxfattribs={"layer": "CS-CENT"})
    msp.add_text("치수 100", dxfattribs={"layer": "CS-DIML", "height": 2.5, "style": "한글체"}).set_pos((10, 20))
    msp.add_text("일반 문자 €", dxfattribs={"layer": "CS-NOTE", "height": 3.0})
    msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], dxfattribs={"layer": "CS-CONC"})
    ins = msp.add_blockref("MARK", (30, 30), dxfattribs={"layer": "CS-DIML"})
    ins.add_auto_attribs({"NO": "가1"})
    # ezdxf cannot read back its own R12 insert with attributes on a layer named in Korean.
    second_layer = "CS-NOTE" if release == "R12" else "도면층-한글"
    msp.add_blockref("MARK", (60, 30), dxfattribs={"layer": second_layer}).add_auto_attribs({"NO": "B2"})
    if release != "R12":
        msp.add_mtext("첫 줄\\P둘째 줄", dxfattribs={"layer": "CS-DIML", "char_height": 2.5}).set_location((0, 40))
        msp.add_lwpolyline([(0, 0), (5, 5), (10, 0)], dxfattribs={"layer": "CS-CONC"})

    psp = doc.layout("Layout1")
    psp.add_text("배치 문자", dxfattribs={"layer": "CS-CONC", "height": 2.0})
    psp.add_line((0, 0), (50, 50), dxfattribs={"layer": "CS-DIML"})
    if release != "R12":
        second = doc.layouts.new("배치2")
        second.add_circle((10, 10), 3, dxfattribs={"layer": "CS-DIML"})
    doc.saveas(path)


def main_into(out):
    os.makedirs(out, exist_ok=True)
    for release in RELEASES:
        make(release, os.path.join(out, release + ".dxf"))


if __name__ == "__main__":
    main_into(sys.argv[1])
