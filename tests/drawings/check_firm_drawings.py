"""kivra-opt check and migrate on drawings as firms draw them (firm_drawings.py), verified with ezdxf:
what every viewport and layout shows is the same after migrating, handles and objects are kept,
ezdxf's audit finds nothing; texts judged by where they stand; issued read-only drawings left alone.

check_firm_drawings.py KIVRA_OPT WORKDIR
"""
import json
import os
import shutil
import stat
import subprocess
import sys

import ezdxf
import logging
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402

logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)

sys.path.insert(0, os.path.dirname(__file__))
import firm_drawings  # noqa: E402

OPT, WORK = sys.argv[1], sys.argv[2]
# The older codes whose objects migrate keeps, and why: a viewport freezes CS-DIML, not OV-DIML;
# a viewport overrides CS-NOTE's colour, and OV-NOTE shows objects there; a layer state names CS-MIS1;
# a viewport overrides CS-BARH's colour, and OV-BARH's otherwise.
KEPT = {"CS-DIML", "CS-NOTE", "CS-MIS1", "CS-BARH"}


def run(*args, status=None):
    p = subprocess.run([OPT, *args], capture_output=True, text=True)
    if status is not None:
        assert p.returncode == status, (args, p.returncode, p.stdout[-3000:], p.stderr)
    return p


def check_json(path, *standard):
    p = run("check", "-p", "oskavel", *standard, "--json", path)
    assert p.returncode in (0, 1), (path, p.returncode, p.stderr)
    return json.loads(p.stdout)[0]


def vp_overrides(doc, name, vp, cache={}):
    """What viewport vp overrides of layer name (colour, line type, lineweight, transparency): the
    groups of the override records in the layer's extension dictionary that name vp."""
    key = (id(doc), name, vp)
    if key not in cache:
        found = set()
        layer = doc.layers.get(name) if doc.layers.has_entry(name) else None
        if layer is not None and layer.has_extension_dict:
            xdict = layer.get_extension_dict()
            for record in xdict.keys():
                if not record.startswith("ADSK_XREC_LAYER_"):
                    continue
                tags, viewport = list(xdict[record].tags), None
                for code, value in tags:
                    if code == 335:
                        viewport = value
                    elif code != 102 and viewport == vp:
                        found.add((record, code, value))
        cache[key] = frozenset(found)
    return cache[key]


def shown(doc):
    """What each viewport shows of model space and each layout of its own objects: the handle of
    every object whose layer is on, thawed and not frozen in that viewport, with what the viewport
    overrides of that layer; the objects of inserted blocks (a dimension's too) by their own layer,
    layer "0" taking the insert's."""
    def visible(name, frozen):
        layer = doc.layers.get(name) if doc.layers.has_entry(name) else None
        if name.upper() in frozen:
            return False
        return layer is None or (not layer.is_off() and not layer.is_frozen())

    def walk(entities, frozen, parent_layer, path, out, vp=None, depth=0):
        looks = (lambda name: vp_overrides(doc, name, vp)) if vp else (lambda name: None)  # noqa: E731
        for e in entities:
            layer = e.dxf.get("layer", "0")
            if layer == "0" and parent_layer:
                layer = parent_layer
            if not visible(layer, frozen):
                continue
            out.add((path + (e.dxf.handle,), looks(layer)))
            block = None
            if e.dxftype() == "INSERT":
                block = doc.blocks.get(e.dxf.name)
                for a in e.attribs:
                    if visible(a.dxf.layer, frozen):
                        out.add((path + (a.dxf.handle,), looks(a.dxf.layer)))
            elif e.dxftype() == "DIMENSION" and e.dxf.hasattr("geometry"):
                block = doc.blocks.get(e.dxf.geometry)
            if block is not None and depth < 8 and not block.block.is_xref:
                walk(block, frozen, layer, path + (e.dxf.handle,), out, vp, depth + 1)

    result = {}
    for layout in doc.layouts:
        if layout.is_modelspace:
            continue
        paper = set()
        walk(layout, set(), None, (), paper)
        result[layout.name] = paper
        for vp in layout.viewports():
            if vp.dxf.id == 1:
                continue  # the layout's own view
            frozen = {n.upper() for n in vp.frozen_layers}
            seen = set()
            walk(doc.modelspace(), frozen, None, (), seen, vp.dxf.handle)
            result[layout.name + "/" + vp.dxf.handle] = seen
    return result


def picture(doc, layout):
    """A layout drawn by ezdxf's drawing add-on, as pixels."""
    fig = plt.figure(figsize=(6, 4), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    Frontend(RenderContext(doc), MatplotlibBackend(ax)).draw_layout(layout, finalize=True)
    fig.canvas.draw()
    pixels = numpy.asarray(fig.canvas.buffer_rgba()).copy()
    plt.close(fig)
    return pixels


def same_pictures(before, after, report):
    """Every layout of after, its new and renamed layers given the old layers' properties, draws as before."""
    for move in report["renamed_objects"] + report["renamed_layers"]:
        old, new = before.layers.get(move["from"]), after.layers.get(move["to"])
        new.color, new.dxf.linetype, new.dxf.lineweight = old.color, old.dxf.linetype, old.dxf.lineweight
        new.dxf.flags = old.dxf.flags
    for layout in before.layouts:
        assert numpy.array_equal(picture(before, layout), picture(after, after.layouts.get(layout.name))), layout.name


def handles(doc):
    seed = int(doc.header["$HANDSEED"], 16)
    return {e.dxf.handle: e.dxftype() for e in doc.entitydb.values() if int(e.dxf.handle, 16) < seed}


def file_handles(path):
    """The file's $HANDSEED and the handles (5 and 105 groups) of its objects, as numbers, as it
    holds them (ezdxf gives handles of its own to what it adds on reading)."""
    lines = [line.strip() for line in open(path, "rb").read().split(b"\n")]
    seed, found, section = None, [], None
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i], lines[i + 1]
        if code == b"2" and lines[i - 1] == b"SECTION":
            section = value
        elif code == b"5" and section == b"HEADER" and lines[i - 1] == b"$HANDSEED":
            seed = int(value, 16)
        elif code in (b"5", b"105") and section != b"HEADER":
            found.append(int(value, 16))
    return seed, found


def rewritten(path, command):
    """Runs migrate or fix on path; what must hold after either: ezdxf's audit finds nothing new, every
    handle is kept (but purged layers), only table records are new, every viewport and layout shows
    the same objects. Returns the drawing before and after, and the report."""
    before = ezdxf.readfile(path)
    audit_before = before.audit()
    data = open(path, "rb").read()
    os.chmod(path, 0o640)
    run(command, "-p", "oskavel", "--dry-run", path, status=0)
    assert open(path, "rb").read() == data, (command, "--dry-run wrote", path)
    report = path + ".json"
    run(command, "-p", "oskavel", "--report", report, path, status=0)
    assert stat.S_IMODE(os.stat(path).st_mode) == 0o640, (command, path)
    after = ezdxf.readfile(path)
    audit = after.audit()
    assert len(audit.errors) <= len(audit_before.errors), (path, [e.message for e in audit.errors])
    assert len(audit.fixes) <= len(audit_before.fixes), (path, [f.message for f in audit.fixes])
    old, new = handles(before), handles(after)
    gone = set(old) - set(new)
    assert all(old[h] == "LAYER" for h in gone) and (command == "fix" or not gone), (path, command, gone)
    # New: table records, and the extension dictionaries and override records of carried overrides.
    assert all(new[h] in ("LAYER", "LTYPE", "STYLE", "DICTIONARY", "XRECORD") for h in set(new) - set(old)), path
    assert all(h < file_handles(path)[0] for h in file_handles(path)[1]), (path, "a handle at or above $HANDSEED")
    for layer in after.layers:
        if layer.has_extension_dict:
            xdict = layer.get_extension_dict().dictionary
            assert xdict.dxf.owner == layer.dxf.handle, (path, layer.dxf.name)
            assert all(xdict[k].dxf.owner == xdict.dxf.handle for k in xdict.keys()), (path, layer.dxf.name)
    assert shown(before) == shown(after), (path, command)
    # Once more changes nothing.
    data = open(path, "rb").read()
    run(command, "-p", "oskavel", path, status=0)
    assert open(path, "rb").read() == data, (path, command)
    return before, after, json.load(open(report))[0]


def verify_fix(path):
    before, after, report = rewritten(path, "fix")
    assert "CS-CONH" not in after.layers, path  # emptied, nothing names it: purged
    assert "CS-CONR" not in after.layers, path  # an empty older code: purged
    assert "CS-PLTC" in after.layers, path      # emptied, but viewport B names it
    fixed = {f["what"]: f["change"] for f in report["fixed"]}
    assert fixed["layer CS-CONH"].startswith("purged"), fixed
    assert fixed["layer OV-SYMB"] == "color Blue -> Green", fixed  # named as check names them
    r = check_json(path)
    assert r["layers"]["missing"] == [] and r["layers"]["different"] == [] and r["tables"] == [], r
    assert {l["layer"] for l in r["legacy"]} == KEPT, r["legacy"]  # what viewports and layer states keep
    # Geometry is the drafter's: texts keep their heights.
    heights = lambda doc: sorted(t.dxf.height for t in doc.modelspace().query("TEXT"))  # noqa: E731
    assert heights(before) == heights(after), path


def verify(path):
    before, after, report = rewritten(path, "migrate")
    same_pictures(before, after, report)

    # What moved, what stayed and why.
    layer_of = lambda doc, q: {e.dxf.layer for e in doc.modelspace().query(q)}  # noqa: E731
    assert layer_of(after, 'LINE[layer=="CS-DIML"]') == {"CS-DIML"}, path  # viewport A freezes it
    assert layer_of(after, 'TEXT[layer=="CS-NOTE"]') == {"CS-NOTE"}, path  # colour overridden in A
    assert after.header["$CLAYER"] == "OV-CONC", path
    a = next(v for v in after.layout("도면1").viewports() if v.dxf.id != 1)
    b = next(v for v in after.layout("도면2").viewports() if v.dxf.id != 1)
    assert "OV-CONC" in a.frozen_layers and "CS-CONC" in a.frozen_layers, (path, a.frozen_layers)
    assert "OV-TXTG" in b.frozen_layers and "OV-SYMB" not in b.frozen_layers, (path, b.frozen_layers)
    assert after.layers.get("OV-SOILNAIL").is_off(), path
    assert after.layers.get("OV-BARC").is_on(), path  # what moved onto it was on
    assert "OV-RLINNING" in a.frozen_layers, (path, a.frozen_layers)
    assert "CS-DETL" not in after.layers and "OV-ANCHOR" in after.layers, path  # the dimensions moved whole
    for dim in after.modelspace().query("DIMENSION"):
        assert {e.dxf.layer for e in after.blocks.get(dim.dxf.geometry)} <= {"0", "Defpoints", "OV-ANCHOR"}, path
    assert after.modelspace().query('LINE[layer=="OV-CENT__5"]'), path
    state = after.rootdict["KIVRA_LAYER_STATE"]
    assert [v for c, v in state.tags if c == 8] == ["OV-TXTG", "CS-MIS1"], state.tags  # renamed with its entry
    kept = {k["layer"]: k["why"] for k in report["kept_objects"]}
    assert set(kept) == KEPT, kept
    assert kept["CS-MIS1"] == ["a layer state or layer filter names CS-MIS1"], kept
    assert "freezes CS-DIML, not OV-DIML" in kept["CS-DIML"][0] and "도면1" in kept["CS-DIML"][0], kept
    r = check_json(path)
    assert {l["layer"] for l in r["legacy"]} == KEPT, r["legacy"]
    assert all(l["kept"] for l in r["legacy"]), r["legacy"]
    # Overrides carried: to a layer added (OV_EXCAV), to an existing empty one without (OV-DESI) and with
    # (OV-SOIL) an extension dictionary; OV-SROCK has CS-BARR's already; OV-BARH's differs: kept.
    for old in ("CS-RCON", "CS-DIAL", "CS-DIAF", "CS-BARR"):
        assert not after.modelspace().query('LINE[layer=="%s"]' % old), (path, old)
    assert after.modelspace().query('LINE[layer=="CS-BARH"]'), path
    assert "OV-BARH" in kept["CS-BARH"][0] and "otherwise than of CS-BARH" in kept["CS-BARH"][0], kept
    excav = after.layers.get("OV_EXCAV").get_vp_overrides()
    assert (excav.get_color(a.dxf.handle), excav.get_linetype(a.dxf.handle), excav.get_lineweight(b.dxf.handle)) == \
        (3, "DASHED", 50), path
    assert abs(excav.get_transparency(a.dxf.handle) - 0.5) < 0.01, path
    assert after.layers.get("OV-DESI").get_vp_overrides().get_color(a.dxf.handle) == 4, path
    soil = after.layers.get("OV-SOIL").get_vp_overrides()
    assert (soil.get_color(a.dxf.handle), soil.get_lineweight(a.dxf.handle), soil.get_color(b.dxf.handle)) == (6, 35, 2)
    # CS-WELD's entry is renamed, and so keeps viewport B's lineweight.
    weld = after.layers.get("OV-GBRACING").get_vp_overrides()
    assert "CS-WELD" not in after.layers and weld.get_lineweight(b.dxf.handle) == 70, path
    layer_filter = next(e for e in after.objects if e.dxftype() == "LAYER_FILTER")
    assert "CS-MIS2" not in after.layers and "OV-VSTIFF" in after.layers, path
    assert open(path, encoding=after.encoding, errors="replace").read().count("AcDbLayerFilter\n  8\nOV-VSTIFF\n") == 1, \
        (path, layer_filter.dxf.handle)


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    firm_drawings.main_into(WORK)
    osk = os.path.join(WORK, "oskavel.opt")
    run("new", "-p", "oskavel", "-o", osk, status=0)
    scaled = os.path.join(WORK, "oskavel-1-40.json")
    run("convert", osk, scaled, status=0)
    data = json.load(open(scaled))
    data["m_dScaleText"] = firm_drawings.SCALE
    json.dump(data, open(scaled, "w"), ensure_ascii=False)

    for release in firm_drawings.RELEASES:
        path = os.path.join(WORK, "firm-%s.dxf" % release)
        r = check_json(path, "-f", scaled)
        # The xref's layer is the other file's; the texts judged where they stand.
        assert r["xref_layers"] == 1 and not any("|" in n for n in r["layers"]["extra"]), r["layers"]
        texts = sorted((o["where"], o["property"], o["drawing"], o["standard"]) for o in r["objects"])
        assert texts == [("TAG", "height", 50, 100), ("model space", "height", 2.5, 100),
                         ("도면2", "height", 100, 2.5)], (release, texts)
        assert all(o["line"] > 0 for o in r["objects"]), r["objects"]
        verify(path)
        # The dimensions' own texts are not judged once on a standard layer; the title now is.
        after = check_json(path, "-f", scaled)["objects"]
        assert sorted(o["layer"] for o in after) == ["OV-NOTE"] * 3 + ["OV-TXTG"], (release, after)
        fixed = os.path.join(WORK, "fixed-%s.dxf" % release)
        firm_drawings.make_firm(release, fixed)
        verify_fix(fixed)

    # Blocks that nest without end (each inserting the next twice, the last itself) are walked so far
    # and said so, not for ever.
    doc = ezdxf.new("R2010")
    doc.styles.add("A_STANDARD", font="txt.shx")
    doc.layers.add("OV-NOTE")
    for i in range(30):
        block = doc.blocks.new("B%d" % i)
        block.add_text("T", dxfattribs={"layer": "OV-NOTE", "style": "A_STANDARD", "height": 1.0})
        block.add_blockref("B%d" % min(i + 1, 29), (0, 0))
        block.add_blockref("B%d" % min(i + 1, 29), (1, 0))
    doc.modelspace().add_blockref("B0", (0, 0))
    deep = os.path.join(WORK, "deep.dxf")
    doc.saveas(deep)
    r = check_json(deep)
    assert r["block_texts_cut"] and r["objects"], r.get("block_texts_cut")

    # An issued drawing (no write bit) is left alone, even as root; the others are migrated.
    issued = os.path.join(WORK, "issued")
    os.makedirs(issued)
    firm_drawings.make_firm("R2010", os.path.join(issued, "a.dxf"))
    firm_drawings.make_firm("R2010", os.path.join(issued, "b.dxf"))
    ro = os.path.join(issued, "a.dxf")
    os.chmod(ro, 0o444)
    data = open(ro, "rb").read()
    p = run("migrate", "-p", "oskavel", issued, status=1)
    assert open(ro, "rb").read() == data and "read-only" in p.stderr, p.stderr
    assert check_json(os.path.join(issued, "b.dxf"))["legacy"][0].get("kept"), "b.dxf not migrated"
    run("migrate", "-p", "oskavel", "--include-read-only", issued, status=0)
    assert open(ro, "rb").read() != data and stat.S_IMODE(os.stat(ro).st_mode) == 0o444
    print("ok")


if __name__ == "__main__":
    main()
