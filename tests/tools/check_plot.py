"""kivra-opt plot against independent renderers and readers: ezdxf writes the drawings, its drawing
add-on (matplotlib) renders them for the raster measure, pdftoppm/pdfinfo/pdftotext (poppler-utils)
read the PDFs."""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

import ezdxf
import numpy
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plot_compare import ezdxf_png, overlap, overlap_window, window_png  # noqa: E402

opt = sys.argv[1]


def run(*args, status=0, timeout=120):
    p = subprocess.run([opt, *args], capture_output=True, text=True, timeout=timeout)
    assert p.returncode == status, (args, p.returncode, p.stdout, p.stderr)
    return p


def entities_drawing(path):
    """One of each kind the plot draws, texts included (the measure leaves them out)."""
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    doc.layers.add("WALL", color=1)
    doc.layers.add("OFF", color=2).off()
    doc.layers.add("FROZEN", color=3).freeze()
    doc.layers.add("NOPLOT", color=4).dxf.plot = 0
    msp.add_lwpolyline([(0, 0), (200, 0), (200, 120), (0, 120)], close=True, dxfattribs={"layer": "WALL"})
    msp.add_line((10, 10), (190, 110), dxfattribs={"color": 3})
    for layer in ("OFF", "FROZEN", "NOPLOT"):  # never plotted
        msp.add_circle((100, 60), 55, dxfattribs={"layer": layer})
    msp.add_circle((50, 60), 25, dxfattribs={"color": 2})
    msp.add_arc((150, 60), 20, 30, 240)
    msp.add_ellipse((100, 30), (30, 10, 0), 0.4, start_param=0.3, end_param=5.5)
    msp.add_lwpolyline([(60, 100, 2, 2, 0), (80, 80, 0.5, 3, 0)], format="xyseb", dxfattribs={"color": 6})
    msp.add_lwpolyline([(20, 90, 0, 0, 0.8), (60, 90, 0, 0, -0.5), (40, 80, 0, 0, 0)], format="xyseb")
    msp.add_polyline2d([(110, 100), (120, 110), (130, 100)], dxfattribs={"color": 5})
    msp.add_polyline3d([(140, 85, 0), (150, 95, 5), (160, 85, 10)])
    msp.add_spline([(120, 100), (140, 115), (160, 95), (180, 110)])
    msp.add_spline_control_frame([(20, 10), (40, 30), (60, 0), (80, 20)], degree=3)
    h = msp.add_hatch(color=4)
    h.paths.add_polyline_path([(100, 70), (130, 70), (130, 90), (100, 90)])
    h.paths.add_polyline_path([(110, 75), (120, 75), (120, 85), (110, 85)])  # an island
    h2 = msp.add_hatch(color=1)
    h2.set_pattern_fill("ANSI31", scale=0.5)
    h2.paths.add_polyline_path([(20, 20), (60, 20), (60, 50), (20, 50)])
    e = h2.paths.add_edge_path()
    e.add_arc((40, 35), 8, 0, 360)
    msp.add_solid([(160, 10), (190, 10), (160, 30), (190, 30)], dxfattribs={"color": 3})
    msp.add_trace([(165, 40), (185, 40), (165, 45), (185, 45)], dxfattribs={"color": 1})
    blk = doc.blocks.new("B1")
    blk.add_circle((0, 0), 5)
    blk.add_line((-5, -5), (5, 5), dxfattribs={"color": 0})
    blk.add_attdef("TAG", (0, -7), dxfattribs={"height": 2})
    outer = doc.blocks.new("B2", base_point=(1, 1))
    outer.add_blockref("B1", (1, 1), dxfattribs={"xscale": 0.5, "yscale": 0.5})
    outer.add_lwpolyline([(-6, -6), (8, -6), (8, 8)])
    msp.add_blockref("B1", (70, 70), dxfattribs={"xscale": -1.5, "yscale": 1.5, "rotation": 30, "color": 1})
    msp.add_blockref("B2", (90, 105), dxfattribs={"xscale": 1, "yscale": -1})
    ref = msp.add_blockref("B1", (140, 20))
    ref.dxf.column_count, ref.dxf.row_count, ref.dxf.column_spacing, ref.dxf.row_spacing = 3, 2, 12, 12
    ref.add_attrib("TAG", "A-1", (140, 13), dxfattribs={"height": 2})
    msp.add_text("벽 WALL", dxfattribs={"height": 5}).set_placement((10, 125))
    msp.add_mtext("첫째 줄\\P{\\fArial|b1;second} line", dxfattribs={"char_height": 3, "width": 60}).set_location((120, 140))
    msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(200, 0)).render()
    msp.add_leader([(30, 130), (20, 140), (5, 140)])
    msp.add_point((100, 100))
    doc.saveas(path)


def layouts_drawing(path):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    doc.layers.add("A", color=1)
    doc.layers.add("B", color=5)
    for i in range(5):
        msp.add_circle((i * 20, 0), 8, dxfattribs={"layer": "A"})
        msp.add_line((i * 20 - 8, -8), (i * 20 + 8, 8), dxfattribs={"layer": "B"})
    msp.add_lwpolyline([(-10, -10), (90, -10), (90, 10), (-10, 10)], close=True)
    lay = doc.layouts.new("Sheet1")
    lay.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units="mm")
    lay.add_lwpolyline([(10, 10), (410, 10), (410, 287), (10, 287)], close=True)
    lay.add_viewport(center=(110, 150), size=(180, 120), view_center_point=(40, 0), view_height=40)
    vp = lay.add_viewport(center=(310, 150), size=(180, 120), view_center_point=(22, 2), view_height=20)
    vp.frozen_layers = ["B"]
    first = next(e for e in lay if e.dxftype() == "VIEWPORT" and e.dxf.id != 1 and e is not vp)
    overrides = doc.layers.get("A").get_vp_overrides()
    overrides.set_color(first.dxf.handle, 3)  # layer A green in the first viewport only
    overrides.commit()
    lay2 = doc.layouts.new("Sheet2")
    lay2.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units="mm")
    lay2.add_viewport(center=(148, 105), size=(250, 150), view_center_point=(40, 0), view_height=30)
    doc.layouts.delete("Layout1")
    doc.saveas(path)
    return doc


def line_drawing(path, color, linetype="CONTINUOUS", ltscale=1.0):
    doc = ezdxf.new("R2010", setup=True)
    doc.header["$LTSCALE"] = ltscale
    doc.linetypes.add("TESTDASH", pattern=[10, 6, -4], description="6 on, 4 off")
    msp = doc.modelspace()
    msp.add_line((0, 0), (0, 100), dxfattribs={"color": color, "linetype": linetype})
    msp.add_line((100, 0), (100, 100), dxfattribs={"color": 7})
    doc.saveas(path)


def dark_runs(row):
    """Lengths of the runs of dark pixels in a row of a grey picture."""
    runs, n = [], 0
    for v in list(row) + [255]:
        if v < 128:
            n += 1
        elif n:
            runs.append(n)
            n = 0
    return runs


with tempfile.TemporaryDirectory() as d:
    # 1. Model space of every entity kind against ezdxf's drawing add-on, texts left out.
    ent = os.path.join(d, "entities.dxf")
    entities_drawing(ent)
    ent_doc = ezdxf.readfile(ent)
    ezdxf_png(ent_doc, ent_doc.modelspace(), os.path.join(d, "entities-ezdxf.png"), hidden={"NOPLOT"})
    out = run("plot", ent, "--no-text", "--dpi", "60", "-o", os.path.join(d, "entities.png")).stdout
    assert "entities.dxf: Model" in out, out
    ours_theirs, theirs_ours = overlap(os.path.join(d, "entities.png"), os.path.join(d, "entities-ezdxf.png"))
    print(f"entities: overlap {ours_theirs:.3f} / {theirs_ours:.3f}")
    assert ours_theirs >= 0.9 and theirs_ours >= 0.9, (ours_theirs, theirs_ours)

    # The measure tells drawings apart: our plot against the add-on's picture of another drawing.
    other = os.path.join(d, "other.dxf")
    line_drawing(other, 1)
    other_doc = ezdxf.readfile(other)
    ezdxf_png(other_doc, other_doc.modelspace(), os.path.join(d, "other-ezdxf.png"))
    assert min(overlap(os.path.join(d, "entities.png"), os.path.join(d, "other-ezdxf.png"))) < 0.5

    # The DXF files Debian's LibreCAD ships (librecad-data: symbols of many writers), one in 50.
    library = sorted(glob.glob("/usr/share/librecad/library/**/*.dxf", recursive=True))
    assert len(library) > 1000, "Debian's librecad-data is needed (scripts/setup installs it)"
    worst = 1.0
    for path in library[::50]:
        try:
            doc = ezdxf.readfile(path)
        except ezdxf.DXFStructureError:
            continue  # ezdxf refuses it: nothing to compare with
        if len(doc.modelspace()) == 0:
            continue  # a few hold nothing
        ezdxf_png(doc, doc.modelspace(), os.path.join(d, "lib-ezdxf.png"))
        run("plot", path, "--model", "--no-text", "--dpi", "60", "-o", os.path.join(d, "lib.png"))
        a, b = overlap(os.path.join(d, "lib.png"), os.path.join(d, "lib-ezdxf.png"))
        assert a >= 0.9 and b >= 0.9, (path, a, b)
        worst = min(worst, a, b)
    print(f"librecad-data, {len(library[::50])} drawings: overlap at least {worst:.3f}")

    # With texts, as a person looks at it: Korean in the PDF's text, the pictures beside the test.
    pdf = os.path.join(d, "entities.pdf")
    run("plot", ent, "-o", pdf)
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
    assert "벽" in text and "WALL" in text and "첫째" in text and "second" in text, text
    assert "\\P" not in text and "Arial" not in text, text
    shots = os.environ.get("PLOT_SHOTS")
    if shots:
        os.makedirs(shots, exist_ok=True)
        run("plot", ent, "-o", os.path.join(shots, "entities.png"))
        run("plot", ent, "-o", os.path.join(shots, "entities.pdf"))

    # 2. Paper space: one PDF page per layout, in the layout's paper; each viewport's content is
    # model space in its window, clipped, scaled and without the layers frozen in it.
    lay = os.path.join(d, "layouts.dxf")
    doc = layouts_drawing(lay)
    pdf = os.path.join(d, "layouts.pdf")
    assert "layouts.dxf: Sheet1, Sheet2" in run("plot", lay, "-o", pdf).stdout
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    assert re.search(r"Pages:\s+2\b", info), info
    sizes = subprocess.run(["pdfinfo", "-f", "1", "-l", "2", pdf], capture_output=True, text=True,
                           check=True).stdout
    pages = [(float(w) * 25.4 / 72, float(h) * 25.4 / 72) for w, h in re.findall(r"size:\s+([\d.]+) x ([\d.]+)", sizes)]
    assert len(pages) == 2 and abs(pages[0][0] - 420) < 1 and abs(pages[0][1] - 297) < 1, pages
    assert abs(pages[1][0] - 297) < 1 and abs(pages[1][1] - 210) < 1, pages
    if shots:
        run("plot", lay, "-o", os.path.join(shots, "layouts.pdf"))
    png_dir = os.path.join(d, "layouts")
    run("plot", lay, "--layout", "sheet1", "--dpi", "100", "-o", png_dir)
    sheet = os.path.join(png_dir, "layouts-Sheet1.png")
    assert sorted(os.listdir(png_dir)) == ["layouts-Sheet1.png"], os.listdir(png_dir)
    for center, size, view_center, view_height, frozen in [((110, 150), (180, 120), (40, 0), 40, set()),
                                                           ((310, 150), (180, 120), (22, 2), 20, {"B"})]:
        theirs = os.path.join(d, "window.png")
        window_png(doc, view_center, view_height * size[0] / size[1], view_height, theirs, frozen)
        a, b = overlap_window(sheet, 420, 297, center, size, theirs)
        print(f"viewport at {center}: overlap {a:.3f} / {b:.3f}")
        assert a >= 0.9 and b >= 0.9, (center, a, b)

    # The layer's colour overridden in the first viewport: green there, red in the second.
    rgb = numpy.asarray(Image.open(sheet).convert("RGB")).astype(int)
    k = rgb.shape[1] / 420

    def colours(x0, x1):
        part = rgb[:, int(x0 * k):int(x1 * k)]
        red = ((part[:, :, 0] - part[:, :, 1] > 60) & (part[:, :, 0] - part[:, :, 2] > 60)).sum()
        green = ((part[:, :, 1] - part[:, :, 0] > 60) & (part[:, :, 1] - part[:, :, 2] > 60)).sum()
        return red, green

    (red1, green1), (red2, green2) = colours(20, 200), colours(220, 400)
    assert green1 > 100 and red1 == 0 and red2 > 100 and green2 == 0, (red1, green1, red2, green2)

    # 3. Pens: a line on a colour whose pen is 0.7 mm measures 0.7 mm in the PDF at 600 dpi, from
    # the store's pen table and from a plot style table; colour 7 keeps its pen.
    store = json.loads(run("show", "-p", "zelpo", "--json").stdout)
    store["m_PenData"][0]["dWidth"] = 0.7
    source = os.path.join(d, "pens.json")
    json.dump(store, open(source, "w", encoding="utf-8"), ensure_ascii=False)
    ctb = os.path.join(d, "pens.ctb")
    run("ctb", "export", "-p", "zelpo", "--file", source, "-o", ctb)
    line = os.path.join(d, "line.dxf")
    line_drawing(line, 1)
    for pens in (["-p", "zelpo", "--file", source], ["--pens", ctb]):
        pdf = os.path.join(d, "line.pdf")
        run("plot", line, "--paper", "A4", "-o", pdf, *pens)
        subprocess.run(["pdftoppm", "-r", "600", "-gray", "-png", "-singlefile", pdf, os.path.join(d, "line")], check=True)
        grey = numpy.asarray(Image.open(os.path.join(d, "line.png")).convert("L"))
        runs = dark_runs(grey[grey.shape[0] // 2])
        assert len(runs) == 2, runs
        mm = [n * 25.4 / 600 for n in runs]
        print(f"pens {pens[0]}: {mm[0]:.3f} mm and {mm[1]:.3f} mm")
        assert abs(mm[0] - 0.7) <= 0.05 and abs(mm[1] - store["m_PenData"][6]["dWidth"]) <= 0.05, mm

    # 4. Line types: dashes as the pattern says, scaled by $LTSCALE.
    counts = []
    for ltscale in (1.0, 2.0):
        dashed = os.path.join(d, f"dashed-{ltscale}.dxf")
        line_drawing(dashed, 1, "TESTDASH", ltscale)
        run("plot", dashed, "--paper", "A4", "--dpi", "300", "--pens", ctb, "-o", os.path.join(d, "dashed.png"))
        grey = numpy.asarray(Image.open(os.path.join(d, "dashed.png")).convert("L"))
        col = grey[:, numpy.argmax((grey < 128).sum(axis=0) > 0)]  # the first line's column
        counts.append(len(dark_runs(col)))
    # 100 units hold 10 periods of 6 on and 4 off, half as many at twice the scale.
    print(f"dashes: {counts}")
    assert counts == [10, 5], counts

    # 5. SVG: one file a page, a picture of paths.
    svg_dir = os.path.join(d, "svg")
    run("plot", lay, "--format", "svg", "--all-layouts", "-o", svg_dir)
    assert sorted(os.listdir(svg_dir)) == ["layouts-Model.svg", "layouts-Sheet1.svg", "layouts-Sheet2.svg"]
    root = ET.parse(os.path.join(svg_dir, "layouts-Sheet1.svg")).getroot()
    assert root.get("viewBox") == "0 0 420 297" and abs(float(root.get("width")[:-2]) - 420) < 1, root.attrib
    # Viewports clip in an SVG too: every point of its strokes is inside the page's viewports or frame.
    strokes = root.findall(".//{http://www.w3.org/2000/svg}polyline")
    assert len(strokes) > 5, len(strokes)
    for s in strokes:
        for xy in s.get("points").split():
            x, y = map(float, xy.split(","))
            assert 9.9 <= x <= 410.1 and 9.9 <= y <= 287.1, xy

    # 6. Bad drawings are one line each and the others go on; absurd entities are skipped and counted.
    folder = os.path.join(d, "folder")
    os.makedirs(os.path.join(folder, "sub"))
    entities_drawing(os.path.join(folder, "good.dxf"))
    open(os.path.join(folder, "garbage.dxf"), "w").write("this is no drawing\n")
    whole = open(ent, encoding="utf-8").read()
    open(os.path.join(folder, "sub", "cut.DXF"), "w", encoding="utf-8").write(whole[: len(whole) // 2])
    absurd = ezdxf.new("R2010")
    amsp = absurd.modelspace()
    amsp.add_circle((0, 0), 1e300)
    amsp.add_line((0, 0), (10, 10))
    loop = absurd.blocks.new("LOOP")
    loop.add_line((0, 0), (1, 1))
    loop.add_blockref("LOOP", (1, 0))
    amsp.add_blockref("LOOP", (0, 0))
    ref = amsp.add_blockref("LOOP", (5, 5))
    ref.dxf.column_count, ref.dxf.row_count = 100000, 100000
    amsp.add_lwpolyline([(i % 1000, i // 1000) for i in range(1000000)])
    amsp.new_entity("3DFACE", {"vtx0": (0, 0, 0), "vtx1": (1, 0, 0), "vtx2": (1, 1, 0)})
    # Arrays of arrays of arrays: a billion lines, each array allowed on its own.
    inner = absurd.blocks.new("INNER")
    inner.add_line((0, 0), (0.5, 0.5))
    for outer_name, inside in (("MIDDLE", "INNER"), ("OUTER", "MIDDLE")):
        b = absurd.blocks.new(outer_name)
        r = b.add_blockref(inside, (0, 0))
        r.dxf.column_count, r.dxf.row_count, r.dxf.column_spacing, r.dxf.row_spacing = 1000, 1, 1, 1
    r = amsp.add_blockref("OUTER", (0, 0))
    r.dxf.column_count, r.dxf.row_count, r.dxf.column_spacing, r.dxf.row_spacing = 1000, 1, 1, 1
    absurd.saveas(os.path.join(folder, "absurd.dxf"))
    started = time.monotonic()
    p = run("plot", folder, "--jobs", "2", "-o", os.path.join(d, "folder.pdf"), status=1)
    print(f"folder of bad drawings: {time.monotonic() - started:.1f} s")
    errors = p.stderr.strip().splitlines()
    assert len(errors) == 2, p.stderr
    assert any("garbage.dxf" in e for e in errors) and any("cut.DXF" in e for e in errors), errors
    assert "good.dxf: Model" in p.stdout, p.stdout
    left = [l for l in p.stdout.splitlines() if "absurd.dxf: left out" in l]
    assert len(left) == 1, p.stdout
    assert "1 3DFACE" in left[0] and "with values out of range" in left[0] and "into themselves" in left[0], left
    assert "beyond what a page paints" in left[0], left
    info = subprocess.run(["pdfinfo", os.path.join(d, "folder.pdf")], capture_output=True, text=True, check=True).stdout
    assert re.search(r"Pages:\s+2\b", info), info

    # Site coordinates (millimetres of a national grid) plot as any others.
    site = ezdxf.new("R2010")
    site.modelspace().add_lwpolyline([(2.1e8, 5.4e8), (2.1e8 + 50000, 5.4e8), (2.1e8 + 50000, 5.4e8 + 30000)])
    site.saveas(os.path.join(d, "site.dxf"))
    p = run("plot", os.path.join(d, "site.dxf"), "-o", os.path.join(d, "site.png"))
    assert "left out" not in p.stdout, p.stdout
    grey = numpy.asarray(Image.open(os.path.join(d, "site.png")).convert("L"))
    assert (grey < 200).sum() > 500, (grey < 200).sum()

    # 7. The command line: wrong combinations are usage errors; a missing layout fails that drawing.
    run("plot", ent, "--pens", ctb, "-p", "zelpo", "-o", os.path.join(d, "x.pdf"), status=2)
    run("plot", ent, "--model", "--all-layouts", "-o", os.path.join(d, "x.pdf"), status=2)
    run("plot", ent, "--format", "png", "-o", os.path.join(d, "x.pdf"), status=2)
    p = run("plot", ent, "--layout", "NOPE", "-o", os.path.join(d, "x.pdf"), status=1)
    assert 'no layout "NOPE"' in p.stderr and not os.path.exists(os.path.join(d, "x.pdf")), p.stderr
    dwg = os.path.join(d, "site.dwg")
    open(dwg, "wb").write(b"AC1027" + bytes(200))
    p = run("plot", dwg, "-o", os.path.join(d, "x.pdf"), status=1)
    assert "DWG is not read: save it as DXF" in p.stderr, p.stderr
    p = run("plot", lay, "-o", os.path.join(d, "two.png"), status=1)
    assert "give a folder" in p.stderr, p.stderr
    p = run("plot", ent, "--pens", os.path.join(d, "pens.json"), "-o", os.path.join(d, "x.pdf"), status=1)
    assert p.stderr.count("\n") == 1, p.stderr
print("plot: ok")
