"""Names in place of indexes in the JSON form, and diff naming layer rows by layer and role."""
import json
import os
import subprocess
import sys
import tempfile

opt = sys.argv[1]


def run(*args, status=0):
    p = subprocess.run([opt, *args], capture_output=True, text=True)
    assert p.returncode == status, (args, p.returncode, p.stdout, p.stderr)
    return p


with tempfile.TemporaryDirectory() as d:
    base = json.loads(run("show", "-p", "zelpo", "--json").stdout)
    assert base["m_lstLayer"][3]["m_sName"] == "CZ-TEXT"

    def write(name, store):
        path = os.path.join(d, name)
        json.dump(store, open(path, "w", encoding="utf-8"), ensure_ascii=False)
        return path

    def with_row(key, value, row=3, member="m_lstLayer"):
        store = json.loads(json.dumps(base))
        store[member][row][key] = value
        return store

    # Each name and the index it stands for; the store written back holds numbers only.
    names = [
        ("m_nLineType", "CENTER", 8), ("m_nLineType", "Dash-Dot Line", 3), ("m_nLineType", "  solid line ", 0),
        ("m_nLineType", "a-dashd01", 10), ("m_nLineType", "A-DIVID01X", 24),
        ("m_nLineWeight", "0.30 mm", 8), ("m_nLineWeight", "0.3", 8), ("m_nLineWeight", "Default", 0),
        ("m_nLineWeight", "2.11mm", 23), ("m_nLineWeight", "0.00 mm", 1),
        ("m_nLineColor", "Green", 3), ("m_nLineColor", "ByBlock", 0), ("m_nLineColor", "white", 7),
        ("m_nTextColor", "Color 12", 12), ("m_nTextColor", "8", 8), ("m_nTextColor", "none", -1),
        ("m_nTextColor", "color 255", 255),
    ]
    for i, (key, name, index) in enumerate(names):
        src = write(f"name{i}.json", with_row(key, name))
        out = os.path.join(d, f"name{i}.opt")
        run("convert", src, out)
        assert json.loads(run("dump", out, "--json").stdout)["m_lstLayer"][3][key] == index, (key, name)
        back = os.path.join(d, f"name{i}-back.json")
        run("convert", src, back)
        assert json.load(open(back, encoding="utf-8"))["m_lstLayer"][3][key] == index, (key, name)
        # The name and its index are the same standard.
        run("diff", src, write(f"index{i}.json", with_row(key, index)))

    # A name that matches nothing: one line naming the member path and the row's layer.
    unknown = [
        ("m_nLineType", "CENTRE", 'm_lstLayer[3] "CZ-TEXT": m_nLineType "CENTRE" is no line type', 3, "m_lstLayer"),
        ("m_nLineWeight", "0.31 mm", 'm_lstLayer[3] "CZ-TEXT": m_nLineWeight "0.31 mm" is no lineweight', 3,
         "m_lstLayer"),
        ("m_nLineColor", "Color 300", 'm_lstLayer[3] "CZ-TEXT": m_nLineColor "Color 300" is no colour', 3, "m_lstLayer"),
        ("m_nTextColor", "Purple", 'm_lstLayer[3] "CZ-TEXT": m_nTextColor "Purple" is no colour', 3, "m_lstLayer"),
    ]
    quill = json.loads(run("show", "-p", "quillmore", "--json").stdout)
    for i, (key, name, line, row, member) in enumerate(unknown):
        src = write(f"unknown{i}.json", with_row(key, name, row, member))
        target = os.path.join(d, f"unknown{i}.opt")
        err = run("convert", src, target, status=2).stderr
        assert err.startswith(f"kivra-opt: {src}: {line} ") and err.count("\n") == 1, err
        assert not os.path.exists(target)
        assert line in run("lint", src, status=2).stderr
    quill["m_lstLayerAss"][2]["m_nLineType"] = "ZIGZAG"
    err = run("convert", write("quill.json", quill), os.path.join(d, "quill.opt"), status=2).stderr
    assert 'm_lstLayerAss[2] "Bolt": m_nLineType "ZIGZAG" is no line type' in err, err
    # A name where a number of another kind is wanted stays an error of the form.
    store = json.loads(json.dumps(base))
    store["m_dDimExo"] = "ten"
    assert "m_dDimExo" in run("convert", write("form.json", store), os.path.join(d, "form.opt"), status=2).stderr

    # diff: rows by layer and role, exit 0 equal, 1 different, 2 trouble.
    a = write("a.json", base)
    changed = json.loads(json.dumps(base))
    changed["m_lstLayer"][40]["m_nLineColor"] = "Green"
    changed["m_lstLayer"][41]["m_sName"] = "CS-DIMT2"
    changed["m_dDimExo"] = 12.5
    changed["m_lstLayer"].pop()
    b = write("b.json", changed)
    lines = run("diff", a, b, status=1).stdout.splitlines()
    assert lines[:3] == ["m_lstLayer[40] CS-DIML (치수선): m_nLineColor 1 -> 3",
                         'm_lstLayer[41] CS-DIMT (치수문자): m_sName "CS-DIMT" -> "CS-DIMT2"',
                         "m_lstLayer: 55 entries in A, 54 in B"], lines
    assert lines[3].startswith("m_lstLayer[54] CS-LEAT (지시선관련문자): only in A: {") and lines[4] == "m_dDimExo: 10 -> 12.5"
    assert len(lines) == 5, lines
    back = run("diff", b, a, status=1).stdout.splitlines()
    assert back[3].startswith("m_lstLayer[54] CS-LEAT (지시선관련문자): only in B: {"), back
    listed = json.loads(run("diff", a, b, "--json", status=1).stdout)
    assert listed[0] == {"path": "m_lstLayer[40].m_nLineColor", "layer": "CS-DIML", "from": 1, "to": 3}, listed[0]
    assert listed[1] == {"path": "m_lstLayer[41].m_sName", "layer": "CS-DIMT", "from": "CS-DIMT", "to": "CS-DIMT2"}
    assert listed[2] == {"path": "m_lstLayer", "layer": None, "from": 55, "to": 54}, listed[2]
    assert listed[3]["path"] == "m_lstLayer[54]" and listed[3]["from"]["m_sName"] == "CS-LEAT" and listed[3]["to"] is None
    assert listed[4] == {"path": "m_dDimExo", "layer": None, "from": 10, "to": 12.5}
    assert len(listed) == 5
    assert json.loads(run("diff", a, a, "--json").stdout) == []
    assert run("diff", a, a).stdout == ""
    run("diff", a, os.path.join(d, "missing.json"), status=2)
    run("diff", a, write("broken.json", {"m_nDrwOption": 1}), status=2)
    run("diff", a, src, status=2)  # a name that matches nothing
print("ok")
