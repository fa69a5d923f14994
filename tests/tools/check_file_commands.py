"""kivra-opt new, dump, convert and diff, driven as a user runs them."""
import json
import os
import subprocess
import sys
import tempfile

opt = sys.argv[1]


def run(*args, status=0):
    p = subprocess.run([opt, *args], capture_output=True, text=True)
    assert p.returncode == status, (args, p.returncode, p.stderr)
    return p


with tempfile.TemporaryDirectory() as d:
    for ptype in range(6):
        path = os.path.join(d, f"p{ptype}.opt")
        run("new", "--program", str(ptype), "-o", path)
        shown = json.loads(run("show", "--program", str(ptype), "--json").stdout)
        dumped = json.loads(run("dump", path, "--program", str(ptype), "--json").stdout)
        # A file holds the whole store: only m_bLoaded tells them apart.
        assert dumped["m_bLoaded"] is True
        shown["m_bLoaded"] = True
        assert dumped == shown, ptype
        assert all(r["m_bShow"] for k in ("m_lstLayer", "m_lstLayerGen", "m_lstLayerAss", "m_lstLayerSin")
                   for r in dumped[k])
        # The text form reads the same file.
        assert "loaded yes" in run("dump", path, "--program", str(ptype)).stdout

        # Option file -> JSON -> option file gives the same bytes.
        js, back = os.path.join(d, f"p{ptype}.json"), os.path.join(d, f"p{ptype}-back.opt")
        run("convert", path, js, "--program", str(ptype))
        run("convert", js, back)
        assert open(path, "rb").read() == open(back, "rb").read(), ptype
        run("diff", path, js, "--program", str(ptype))

    # A reviewed change in the JSON shows up member by member and row by row.
    js = os.path.join(d, "p0.json")
    store = json.load(open(js))
    store["m_lstLayer"][5]["m_nLineColor"] = 4
    store["m_dDimExo"] = 12.5
    store["m_lstLayer"].pop()
    changed = os.path.join(d, "changed.json")
    json.dump(store, open(changed, "w"), ensure_ascii=False)
    out = run("diff", os.path.join(d, "p0.opt"), changed, status=1).stdout.splitlines()
    assert "m_lstLayer[5] DIMENSION (치수): m_nLineColor 1 -> 4" in out, out
    assert "m_dDimExo: 10 -> 12.5" in out, out
    assert "m_lstLayer: 36 entries in A, 35 in B" in out, out
    assert any(line.startswith("m_lstLayer[35] OTS (기타): only in A: ") for line in out), out
    assert len(out) == 4, out

    # A file cut short: one line naming the file and where reading stopped.
    full = open(os.path.join(d, "p0.opt"), "rb").read()
    cut = os.path.join(d, "cut.opt")
    open(cut, "wb").write(full[:-3])
    err = run("dump", cut, status=2).stderr.strip()
    assert err == f"kivra-opt: {cut}: unexpected end of file (at byte {len(full) - 8}, reading m_dScaleText)", err
    err = run("dump", os.path.join(d, "missing.opt"), status=2).stderr.strip()
    assert "missing.opt: file not found" in err and "\n" not in err, err
    run("convert", os.path.join(d, "p0.opt"), os.path.join(d, "x.txt"), status=2)
print("ok")
