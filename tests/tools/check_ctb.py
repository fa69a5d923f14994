"""kivra-opt ctb export/import, with Debian's ezdxf as the independent reader of the plot style table."""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

from ezdxf.addons import acadctb

opt = sys.argv[1]


def run(*args, status=0):
    p = subprocess.run([opt, *args], capture_output=True, text=True)
    assert p.returncode == status, (args, p.returncode, p.stdout, p.stderr)
    return p


def pens(path, program="zelpo"):
    run("convert", path, path + ".json", "-p", program)
    return [p["dWidth"] for p in json.load(open(path + ".json", encoding="utf-8"))["m_PenData"]]


with tempfile.TemporaryDirectory() as d:
    base = json.loads(run("show", "-p", "zelpo", "--json").stdout)

    def standard(name, widths):
        store = json.loads(json.dumps(base))
        for pen, w in zip(store["m_PenData"], widths):
            pen["dWidth"] = w
        path = os.path.join(d, name + ".json")
        json.dump(store, open(path, "w", encoding="utf-8"), ensure_ascii=False)
        return path

    # A few distinct widths, a width no CAD program offers, and the defaults of each program type.
    few = [0.254] * 255
    few[0], few[1], few[6], few[254] = 0.5, 0.13, 0.333, 1.4
    cases = [("few", standard("few", few), "zelpo"), ("zelpo", None, "zelpo"), ("kivra", None, "kivra")]
    for name, source, program in cases:
        ctb = os.path.join(d, name + ".ctb")
        extra = ["--file", source] if source else []
        p = run("ctb", "export", "-p", program, *extra, "-o", ctb)
        assert p.stderr == "", p.stderr
        want = pens(source, program) if source else [
            x["dWidth"] for x in json.loads(run("show", "-p", program, "--json").stdout)["m_PenData"]]
        table = acadctb.load(ctb)
        assert len(table.lineweights) == 27
        for aci in range(1, 256):
            # ezdxf keeps the table in single precision.
            assert abs(table.get_lineweight(aci) - want[aci - 1]) < 1e-6, (name, aci, table.get_lineweight(aci))
            assert table[aci].has_object_color()
        # Import of the export gives the same pens: the store equal to the one exported.
        back = os.path.join(d, name + "-back.json")
        run("ctb", "import", ctb, "-p", program, "-o", back)
        if source:
            run("diff", source, back)
        else:
            plain = os.path.join(d, name + "-plain.json")
            open(plain, "w", encoding="utf-8").write(run("show", "-p", program, "--json").stdout)
            run("diff", plain, back)
        run("ctb", "import", ctb, "-p", program, "-o", os.path.join(d, name + "-back.opt"))
        assert pens(os.path.join(d, name + "-back.opt"), program) == want

    # More distinct widths than the table holds: the least used get the nearest entry, with a warning each.
    many = [0.254] * 255
    for i in range(30):
        many[i] = round(0.1 + 0.05 * i, 3)
    many[100] = many[101] = 0.1  # used three times: kept
    ctb = os.path.join(d, "many.ctb")
    p = run("ctb", "export", "--file", standard("many", many), "-o", ctb)
    lines = p.stderr.splitlines()
    assert lines[0].startswith("warning: the pens have 31 distinct widths; a .ctb holds 27"), lines
    table = acadctb.load(ctb)
    kept = sorted(set(table.lineweights))
    for aci in range(1, 256):
        got = table.get_lineweight(aci)
        nearest = min(kept, key=lambda w: abs(w - many[aci - 1]))
        assert abs(got - nearest) < 1e-6, (aci, got, many[aci - 1])
    moved = [i for i in range(255) if abs(table.get_lineweight(i + 1) - many[i]) > 1e-6]
    assert len(moved) == 4 and len(lines) == 5, (moved, lines)

    # Files that are not plot style tables fail with one line, and no output is written.
    full = open(os.path.join(d, "few.ctb"), "rb").read()
    header = b"PIAFILEVERSION_2.0,CTBVER1,compress\r\npmzlibcodec"

    def packed(text):
        body = zlib.compress(text.encode() + b"\0")
        return header + struct.pack("<III", zlib.adler32(body), len(text) + 1, len(body)) + body

    bad = {
        "empty": b"",
        "text": b"hello",
        "cut": full[:len(full) // 2],
        "named": full.replace(b"CTBVER1", b"STBVER1"),
        "damaged": full[:80] + bytes(b ^ 0x55 for b in full[80:120]) + full[120:],
        "no-table": packed("description=\"x\nplot_style{\n 0{\n  lineweight=0\n }\n}\n"),
        "bad-weight": packed("plot_style{\n 0{\n  lineweight=heavy\n }\n}\ncustom_lineweight_table{\n 0=0.25\n}\n"),
        "unclosed": packed("plot_style{\n 0{\n  lineweight=0\n"),
        "deep": packed("a{\n" * 100000),
        "bomb": header + struct.pack("<III", 0, 0, 0) + zlib.compress(b"x" * (64 << 20)),
    }
    for name, data in bad.items():
        path = os.path.join(d, name + ".ctb")
        open(path, "wb").write(data)
        out = os.path.join(d, name + ".opt")
        p = run("ctb", "import", path, "-o", out, status=1)
        assert p.stderr.startswith("kivra-opt: " + path + ": ") and p.stderr.count("\n") == 1, (name, p.stderr)
        assert not os.path.exists(out), name

    # A colour left to the object's lineweight keeps its pen.
    path = os.path.join(d, "object.ctb")
    # Style 1 names entry 0 (0 mm), style 2 an index the table does not hold: both are the object's.
    open(path, "wb").write(packed("plot_style{\n 0{\n  lineweight=1\n }\n 1{\n  lineweight=0\n }\n"
                                  " 2{\n  lineweight=255\n }\n}\ncustom_lineweight_table{\n 0=0.0\n 1=0.7\n}\n"))
    p = run("ctb", "import", path, "-p", "zelpo", "-o", os.path.join(d, "object.opt"))
    assert "leaves the lineweight of 254 colour(s) to the object" in p.stderr, p.stderr
    got = pens(os.path.join(d, "object.opt"))
    assert got[0] == 0.7 and got[1:] == [x["dWidth"] for x in base["m_PenData"]][1:], got[:3]
    run("ctb", "import", path, "-o", os.path.join(d, "x.txt"), status=2)
    # Into an option file, a starting store with indexes outside their tables is refused, as convert does.
    broken = json.loads(json.dumps(base))
    broken["m_lstLayer"][3]["m_nLineType"] = 99
    broken_path = os.path.join(d, "broken.json")
    json.dump(broken, open(broken_path, "w", encoding="utf-8"), ensure_ascii=False)
    out = os.path.join(d, "broken.opt")
    p = run("ctb", "import", path, "--file", broken_path, "-o", out, status=1)
    assert "m_lstLayer[3] CZ-TEXT" in p.stderr and not os.path.exists(out), p.stderr
    run("ctb", "import", path, "--file", broken_path, "-o", out, "--force")
    run("ctb", status=2)
print("ok")
