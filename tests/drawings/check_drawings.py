"""kivra-opt check and migrate on drawings written by ezdxf and by kivra-opt apply, verified with ezdxf.

check_drawings.py KIVRA_OPT WORKDIR
"""
import json
import os
import shutil
import stat
import subprocess
import sys

import ezdxf

sys.path.insert(0, os.path.dirname(__file__))
import make_drawings  # noqa: E402

OPT, WORK = sys.argv[1], sys.argv[2]
OLDER = {"CX-TTXM", "CX-TTXG", "CX-TTXS", "CX-TXTM", "CS-CONC", "CS-CONH", "CS-CONR", "CS-RCON", "CS-DIAL",
         "CS-DIAF", "CS-BARC", "CS-BARS", "CS-BARH", "CS-BARR", "CS-BARX", "CS-BARU", "CS-BNTB", "CS-BNTL",
         "CS-BNTT", "CS-FRMC", "CS-RRMH", "CS-FRMR", "CS-STLC", "CS-STLH", "CS-STLR", "CS-PLTC", "CS-PLTH",
         "CS-PLTR", "CS-STRS", "CS-WELD", "CS-WMSH", "CS-STRU", "CS-TBL1", "CS-TBL2", "CS-TBTT", "CS-TBTC",
         "CS-CENT", "CS-CUTL", "CS-DETL", "CS-NOTE", "CS-DIML", "CS-DIMT", "CS-DASH", "CS-TXTG", "CS-HATH",
         "CS-SYMB", "CS-PAPR", "CS-MIS1", "CS-MIS2", "CS-MIS3", "CS-MIS4", "CS-MIS5"}
PROGRAMS = ["kivra", "zelpo", "japan", "tarnova", "quillmore", "oskavel"]


def run(*args, status=None):
    p = subprocess.run([OPT, *args], capture_output=True, text=True)
    if status is not None:
        assert p.returncode == status, (args, p.returncode, p.stdout[-2000:], p.stderr)
    return p


def check_json(path, program="oskavel"):
    p = run("check", "-p", program, "--json", path)
    assert p.returncode in (0, 1), (path, p.returncode, p.stderr)
    return json.loads(p.stdout)


def entities(doc):
    """Every entity of model space, the paper space layouts and the block definitions, attributes included."""
    out = []
    for block in doc.blocks:  # layouts are blocks too
        for e in block:
            out.append(e)
            if e.dxftype() == "INSERT":
                out.extend(e.attribs)
    return out


def fingerprint(e, r12):
    """What migrating must not change: every attribute but the layer (and in R12 the owner, which
    ezdxf makes up on loading: R12 has no block records)."""
    skip = ("layer", "owner") if r12 else ("layer",)
    attribs = {k: v for k, v in e.dxf.all_existing_dxf_attribs().items() if k not in skip}
    if e.dxftype() == "MTEXT":
        attribs["text"] = e.text
    if e.dxftype() in ("LWPOLYLINE",):
        attribs["points"] = list(e.get_points())
    if e.dxftype() == "POLYLINE":
        attribs["vertices"] = [tuple(v.dxf.location) for v in e.vertices]
    return str(sorted(attribs.items()))


def verify_migrate(path, program="oskavel"):
    """Item by item what a migrated drawing must keep, against the drawing before."""
    before_bytes = open(path, "rb").read()
    os.chmod(path, 0o640)
    run("migrate", "-p", program, "--dry-run", path, status=0)
    assert open(path, "rb").read() == before_bytes, "--dry-run changed " + path
    before = ezdxf.readfile(path)
    legacy_before = check_json(path, program)[0]["legacy"]
    report = path + ".report.json"
    run("migrate", "-p", program, "--jobs", "2", "--report", report, path, status=0)
    assert stat.S_IMODE(os.stat(path).st_mode) == 0o640, "mode not kept: " + path
    after = ezdxf.readfile(path)
    auditor = after.audit()
    assert not auditor.has_errors, (path, [e.message for e in auditor.errors])
    assert not auditor.fixes, (path, [f.message for f in auditor.fixes])

    r12 = before.dxfversion == "AC1009"
    old = {e.dxf.handle: e for e in entities(before)}
    new = {e.dxf.handle: e for e in entities(after)}
    assert old.keys() == new.keys(), (path, set(old) ^ set(new))
    for h, e in old.items():
        n = new[h]
        assert n.dxftype() == e.dxftype(), (path, h)
        assert fingerprint(n, r12) == fingerprint(e, r12), (path, h, e.dxftype())
        moves = e.dxf.layer.upper() in OLDER and e.dxftype() != "INSERT"
        if moves:
            assert n.dxf.layer.upper() not in OLDER, (path, h, n.dxftype(), n.dxf.layer)
        else:
            assert n.dxf.layer == e.dxf.layer, (path, h, e.dxf.layer, n.dxf.layer)
    # Handles of everything else (tables, objects) are kept; only table records are new.
    # What ezdxf makes up on loading (the objects of an R12 file, missing SEQENDs) takes handles
    # from $HANDSEED on: only handles below it are the file's.
    def kept(doc):
        seed = int(doc.header["$HANDSEED"], 16)
        return [e for e in doc.entitydb.values() if int(e.dxf.handle, 16) < seed]
    old_all = {e.dxf.handle for e in kept(before)}
    new_all = {e.dxf.handle: e for e in kept(after)}
    assert old_all <= set(new_all), (path, old_all - set(new_all))
    for h in set(new_all) - old_all:
        assert new_all[h].dxftype() in ("LAYER", "LTYPE"), (path, h, new_all[h].dxftype())
    # Every object on an older code in the report, and check finds none left.
    moved = {m["from"]: m["objects"] for m in json.load(open(report))[0]["renamed_objects"]}
    assert moved == {l["layer"]: l["objects"] for l in legacy_before if l["objects"]}, (path, moved, legacy_before)
    assert check_json(path, program)[0]["legacy"] == [], path
    for name in moved:
        target = next(l["becomes"] for l in legacy_before if l["layer"] == name)
        assert target in after.layers, (path, target)
        assert after.layers.get(target).dxf.linetype in after.linetypes, (path, target)
    if "CS-CENT" in moved:  # a layer added with a line type the drawing lacked
        assert "CENTER" not in before.linetypes and after.layers.get("OV-CENT").dxf.linetype == "CENTER", path
        assert len(after.linetypes.get("CENTER").pattern_tags.tags) > 0 or after.dxfversion == "AC1009", path


def main():
    os.makedirs(WORK, exist_ok=True)
    ez = os.path.join(WORK, "ezdxf")
    shutil.rmtree(ez, ignore_errors=True)
    make_drawings.main_into(ez)

    # Every release is read: Korean names and texts decoded, older codes counted.
    for release in make_drawings.RELEASES:
        r = check_json(os.path.join(ez, release + ".dxf"))[0]
        assert "error" not in r, r
        legacy = {l["layer"]: (l["objects"], l["becomes"]) for l in r["legacy"]}
        n = 6 if release == "R12" else 8  # no MTEXT, no second layout in R12
        assert legacy["CS-DIML"] == (n, "OV-DIML"), (release, legacy)
        assert "도면층-한글" in r["layers"]["extra"], (release, r["layers"])
        assert r["conforms"] is False

    # A drawing kivra-opt apply made conforms to its store, under every preset a program type has
    # (under H30 some current layers are older codes of other rows), and migrating it changes no byte.
    for program in PROGRAMS:
        legend = os.path.join(WORK, "legend-%s.dxf" % program)
        run("apply", "-p", program, "-o", legend, status=0)
        run("check", "-p", program, legend, status=0)
        for preset in ("h30", "h40", "japan", "rail", "zelpo", "oskavel", "shop"):
            opt = os.path.join(WORK, "%s-%s.opt" % (program, preset))
            if run("new", "-p", program, "--preset", preset, "-o", opt).returncode != 0:
                continue  # not a preset of this program type
            drawing = os.path.join(WORK, "legend-%s-%s.dxf" % (program, preset))
            run("apply", "-p", program, "-f", opt, "-o", drawing, status=0)
            run("check", "-p", program, "-f", opt, drawing, status=0)
            data = open(drawing, "rb").read()
            run("migrate", "-p", program, "-f", opt, drawing, status=0)
            assert open(drawing, "rb").read() == data, (program, preset)

    # One broken in five ways is reported with exactly those findings.
    legend = os.path.join(WORK, "legend-oskavel.dxf")
    doc = ezdxf.readfile(legend)
    msp = doc.modelspace()
    std = check_json(legend)[0]
    assert std["conforms"], std
    names = [l.dxf.name for l in doc.layers if l.dxf.name not in ("0", "Defpoints")]
    recolored, dropped = names[3], names[5]
    doc.layers.get(recolored).color = 200
    for e in msp.query('*[layer=="%s"]' % dropped):
        msp.delete_entity(e)
    doc.layers.remove(dropped)
    doc.layers.add("EXTRA-층", color=1)
    text = next(t for t in msp.query("TEXT") if t.dxf.layer not in ("0", recolored, dropped))
    standard_height = text.dxf.height
    text.dxf.height = standard_height * 2
    doc.layers.add("CS-DIML", color=1)
    msp.add_line((0, 0), (1, 1), dxfattribs={"layer": "CS-DIML"})
    msp.add_circle((0, 0), 1, dxfattribs={"layer": "CS-DIML"})
    broken = os.path.join(WORK, "broken.dxf")
    doc.saveas(broken)
    r = check_json(broken)[0]
    assert r["layers"]["missing"] == [dropped], r["layers"]
    assert r["layers"]["extra"] == ["EXTRA-층"], r["layers"]
    old_color = abs(ezdxf.readfile(legend).layers.get(recolored).color)
    assert r["layers"]["different"] == [
        {"layer": recolored, "property": "color", "drawing": 200, "standard": old_color}], r["layers"]
    assert r["objects"] == [{"handle": text.dxf.handle, "layer": text.dxf.layer, "where": "model space",
                             "line": r["objects"][0]["line"], "property": "height",
                             "drawing": standard_height * 2, "standard": standard_height}], r["objects"]
    assert r["legacy"] == [{"layer": "CS-DIML", "objects": 2, "becomes": "OV-DIML"}], r["legacy"]
    run("check", "-p", "oskavel", broken, status=1)
    run("check", "-p", "oskavel", broken, os.path.join(WORK, "none.dxf"), status=2)

    # Migrating keeps everything but the layers of objects on older codes.
    for release in make_drawings.RELEASES:
        verify_migrate(os.path.join(ez, release + ".dxf"))
    verify_migrate(broken)

    # A folder with a drawing that cannot be read: reported, left as it was, the others migrated.
    folder = os.path.join(WORK, "folder")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "sub"))
    make_drawings.make("R2000", os.path.join(folder, "a.dxf"))
    make_drawings.make("R2013", os.path.join(folder, "sub", "B.DXF"))
    cut = open(os.path.join(folder, "a.dxf"), "rb").read()[:5000]
    open(os.path.join(folder, "cut.dxf"), "wb").write(cut)
    open(os.path.join(folder, "notes.txt"), "w").write("not a drawing")
    p = run("migrate", "-p", "oskavel", folder, os.path.join(folder, "a.dxf"), "--report",
            os.path.join(WORK, "folder.json"), status=1)  # a.dxf named twice: migrated once
    assert p.stderr.count("\n") == 1 and "cut.dxf: line " in p.stderr, p.stderr
    assert open(os.path.join(folder, "cut.dxf"), "rb").read() == cut
    report = json.load(open(os.path.join(WORK, "folder.json")))
    assert [os.path.basename(r["file"]) for r in report] == ["a.dxf", "cut.dxf", "B.DXF"], report
    assert "error" in report[1] and report[0]["changed"] and report[2]["changed"], report
    for name in ("a.dxf", os.path.join("sub", "B.DXF")):
        assert check_json(os.path.join(folder, name))[0]["legacy"] == [], name
    after = check_json(broken)[0]
    assert after["layers"]["missing"] == [dropped] and after["legacy"] == [], after
    reports(legend, broken)
    print("ok")


def reports(legend, broken):
    """What a manager reads: the summary, --ignore, the formats, the tables judged, the one-line errors."""
    import csv
    import io
    import xml.etree.ElementTree as ET

    p = run("check", "-p", "oskavel", legend, broken, status=1)
    assert p.stdout.splitlines()[-1] == ("check: 2 drawings, 1 conforming, 1 not conforming, 0 unreadable; findings: "
                                         "1 missing, 2 extra, 1 different, 1 objects, 0 legacy, 0 tables"), p.stdout
    assert "  extra layer EXTRA-층" in p.stdout and '"Color 200"' in p.stdout, p.stdout
    run("check", "-p", "oskavel", "--ignore", "missing", "--ignore", "extra", "--ignore", "different",
        "--ignore", "objects", broken, status=0)
    p = run("check", "-p", "oskavel", "--format", "csv", legend, broken, status=1)
    rows = list(csv.DictReader(io.StringIO(p.stdout)))
    # (migrated: the emptied older code CS-DIML is an extra layer now)
    assert sorted(r["kind"] for r in rows) == ["different", "extra", "extra", "missing", "objects"], rows
    assert all(r["file"] == broken for r in rows), rows
    assert next(r for r in rows if r["kind"] == "objects")["where"] == "model space", rows
    p = run("check", "-p", "oskavel", "--format", "junit", legend, broken, status=1)
    suite = ET.fromstring(p.stdout).find("testsuite")
    assert suite.get("tests") == "2" and suite.get("failures") == "1", p.stdout
    cases = {c.get("name"): [f.get("type") for f in c.findall("failure")] for c in suite.findall("testcase")}
    assert cases[legend] == [] and sorted(cases[broken]) == ["different", "extra", "extra", "missing", "objects"], cases
    assert run("check", "-p", "oskavel", "--json", broken).stdout == run(
        "check", "-p", "oskavel", "--format", "json", broken).stdout

    # Text styles and line types against the store's.
    doc = ezdxf.readfile(legend)
    style = next(s for s in doc.styles if s.dxf.name == "A_STANDARD")
    style.dxf.bigfont = ""
    doc.linetypes.get("HIDDEN").setup_pattern([0.5, 0.25, -0.25])
    tables = os.path.join(WORK, "tables.dxf")
    doc.saveas(tables)
    r = check_json(tables)[0]
    assert r["tables"] == [{"style": "A_STANDARD", "property": "bigfont", "drawing": "", "standard": "whgtxt.shx"},
                           {"linetype": "HIDDEN", "property": "pattern", "drawing": "0.25, -0.25",
                            "standard": "0.25, -0.125"}], r["tables"]
    run("check", "-p", "oskavel", "--ignore", "tables", tables, status=0)

    # No drawing found, a DWG: one line each, exit 2.
    empty = os.path.join(WORK, "empty")
    os.makedirs(empty, exist_ok=True)
    p = run("check", empty, status=2)
    assert p.stderr == "kivra-opt: no DXF drawing found in %s\n" % empty, p.stderr
    dwg = os.path.join(WORK, "plan.dwg")
    open(dwg, "wb").write(b"AC1032\0\0\0\0")
    p = run("check", dwg, status=2)
    assert p.stderr == "kivra-opt: %s: DWG is not read: save it as DXF\n" % dwg, p.stderr


if __name__ == "__main__":
    main()
