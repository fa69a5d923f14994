"""kivra-opt lint, and convert/apply refusing indexes outside their tables."""
import json
import os
import struct
import subprocess
import sys
import tempfile

opt = sys.argv[1]


def run(*args, status=0):
    p = subprocess.run([opt, *args], capture_output=True, text=True)
    assert p.returncode == status, (args, p.returncode, p.stdout, p.stderr)
    return p


PRESETS = ["h30", "h40", "japan", "rail", "zelpo", "oskavel"]

with tempfile.TemporaryDirectory() as d:
    def write(name, store):
        path = os.path.join(d, name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(store, f, ensure_ascii=False)
        return path

    # Every built-in standard lints clean (warnings allowed), as JSON and as an option file.
    for program in ["kivra", "zelpo", "japan", "tarnova", "quillmore", "oskavel"]:
        presets = [None] + ([] if program in ("tarnova", "quillmore") else PRESETS) + (["shop"] if program == "quillmore" else [])
        for preset in presets:
            extra = ["--preset", preset] if preset else []
            path = write(f"{program}-{preset}.json", json.loads(run("show", "-p", program, "--json", *extra).stdout))
            problems = json.loads(run("lint", path, "--json").stdout)
            assert all(p["severity"] == "warning" for p in problems), (program, preset, problems)
            opt_path = os.path.join(d, f"{program}-{preset}.opt")
            run("new", "-p", program, *extra, "-o", opt_path)
            run("lint", opt_path, "-p", program)

    base = json.loads(run("show", "-p", "zelpo", "--json").stdout)
    assert base["m_lstLayer"][3]["m_sName"] == "CZ-TEXT"

    def changed(edit):
        store = json.loads(json.dumps(base))
        edit(store)
        return store

    def set_row(i, key, value):
        return lambda s: s["m_lstLayer"][i].__setitem__(key, value)

    # One broken member each: the line lint prints (label, then what is wrong).
    row3 = "m_lstLayer[3] CZ-TEXT (공통문자)"
    cases = [
        (set_row(3, "m_nLineType", 99), f"error: {row3}: m_nLineType 99 is outside the line type table (0 to 24)", True),
        (set_row(3, "m_nLineType", -1), f"error: {row3}: m_nLineType -1 is outside the line type table (0 to 24)", True),
        (set_row(3, "m_nLineColor", 300), f"error: {row3}: m_nLineColor 300 is outside the colour table (-1 to 255)", True),
        (set_row(3, "m_nTextColor", -2), f"error: {row3}: m_nTextColor -2 is outside the colour table (-1 to 255)", True),
        (set_row(3, "m_nLineColor", 256), f"error: {row3}: m_nLineColor 256 is outside the colour table (-1 to 255)", True),
        (set_row(3, "m_nTextColor", 255), [], False),
        (set_row(3, "m_nLineColor", -1), [], False),
        (set_row(3, "m_nLineType", 25), f"error: {row3}: m_nLineType 25 is outside the line type table (0 to 24)", True),
        (set_row(3, "m_nLineType", 24), [], False),
        (set_row(3, "m_nLineWeight", 24), f"error: {row3}: m_nLineWeight 24 is outside the lineweight table (0 to 23)", True),
        (set_row(3, "m_nLineWeight", 23), [], False),
        # The store's own indexes by the ranges of their kinds; drawings take no such index, so nothing is refused.
        (lambda s: s.__setitem__("m_nDimDotValue", 4),
         "error: m_nDimDotValue: m_nDimDotValue 4 is outside the arrow heads (0 to 3)", False),
        (lambda s: s["m_DimSetAss"].__setitem__("nUnit", 3),
         "error: m_DimSetAss.nUnit: nUnit 3 is outside the number units (0 to 2)", False),
        (lambda s: s.__setitem__("m_nJewonType", -1),
         "error: m_nJewonType: m_nJewonType -1 is outside the size text orders (0 to 2)", False),
        (set_row(3, "m_sName", ""), 'error: m_lstLayer[3] "" (공통문자): m_sName is empty: the row has no layer', False),
        (set_row(3, "m_sName", "cs-text"),
         [f'error: m_lstLayer[{i}] CS-TEXT ({role}): m_sName "CS-TEXT" differs only in case from m_lstLayer[3] '
          '"cs-text": a drawing holds one layer for both' for i, role in ((18, "조립철근 치수문자"), (43, "문자공통"))],
         False),
        (set_row(3, "m_sFontStyle", "NOPE"),
         f'error: {row3}: m_sFontStyle "NOPE" is not among the text styles (m_arrStyleName)', False),
        (set_row(3, "m_dTextHeight", -2.5), f"error: {row3}: m_dTextHeight -2.5 is negative", False),
        (set_row(3, "m_dWidthFactor", 0), f"error: {row3}: m_dWidthFactor 0 is not above 0", False),
        (lambda s: s["m_PenData"][6].__setitem__("dWidth", -0.1),
         "error: m_PenData[6].dWidth: pen 7 width -0.1 mm is negative", False),
    ]
    for i, (edit, line, out_of_table) in enumerate(cases):
        path = write(f"case{i}.json", changed(edit))
        lines = line if isinstance(line, list) else [line]
        p = run("lint", path, status=1 if lines else 0)
        errors = [l for l in p.stdout.splitlines() if l.startswith("error: ")]
        assert errors == lines, (lines, p.stdout)
        target = os.path.join(d, f"case{i}.opt")
        with open(target, "wb") as f:
            f.write(b"previous")
        if out_of_table:
            # convert into an option file and apply refuse, with the same line, and touch nothing.
            p = run("convert", path, target, status=1)
            assert p.stderr.splitlines()[0] == line, p.stderr
            assert open(target, "rb").read() == b"previous"
            dxf = os.path.join(d, f"case{i}.dxf")
            assert run("apply", "-p", "zelpo", "-f", path, "-o", dxf, status=1).stderr.splitlines()[0] == line
            assert not os.path.exists(dxf)
            run("convert", path, target, "--force")
            assert json.loads(run("dump", target, "-p", "zelpo", "--json").stdout)["m_lstLayer"][3] == \
                changed(edit)["m_lstLayer"][3]
            # JSON keeps what it is given; only option files and drawings are guarded.
            run("convert", path, os.path.join(d, f"case{i}-copy.json"))
        else:
            run("convert", path, target)

    # JSON form of the problems.
    path = write("json.json", changed(set_row(3, "m_nLineType", 99)))
    problems = json.loads(run("lint", path, "--json", status=1).stdout)
    assert problems[0] == {"severity": "error", "path": "m_lstLayer[3].m_nLineType", "layer": "CZ-TEXT",
                           "problem": "m_nLineType 99 is outside the line type table (0 to 24)"}, problems[0]
    pen = json.loads(run("lint", write("pen.json", changed(cases[-1][0])), "--json", status=1).stdout)
    assert pen[-1]["layer"] is None and pen[-1]["path"] == "m_PenData[6].dWidth", pen

    # Rows sharing a layer with other colours warn; --strict makes warnings fail.
    path = write("shared.json", changed(set_row(43, "m_nLineColor", 5)))
    p = run("lint", path)
    assert ("warning: m_lstLayer[43] CS-TEXT (문자공통): m_nLineColor 5 differs from m_lstLayer[18]'s 3 for the same "
            "layer; the drawing's layer takes the last row's") in p.stdout.splitlines(), p.stdout
    run("lint", path, "--strict", status=1)
    run("lint", write("plain.json", json.loads(run("show", "-p", "kivra", "--json").stdout)), "--strict")

    # Trouble is exit 2: a missing file, a file that is not a standard, a wrong extension.
    run("lint", os.path.join(d, "missing.opt"), status=2)
    run("lint", write("broken.json", {"m_nDrwOption": 1}), status=2)
    run("lint", os.path.join(d, "x.txt"), status=2)

    # A NaN or an infinity is named for what it is: JSON carries one as null (or
    # not at all), and an option file that holds one is refused where it is.
    store = changed(set_row(3, "m_dTextHeight", 12345.5))
    text = json.dumps(store, ensure_ascii=False)
    for name, number, message in [
            ("null", "null", 'JSON key "m_dTextHeight": null, where a number belongs (a NaN or an infinity, '
                             'which JSON cannot carry)'),
            ("huge", "1e999", "number overflow parsing '1e999'")]:
        path = os.path.join(d, f"{name}.json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace("12345.5", number))
        p = run("lint", path, status=2)
        assert message in p.stderr, p.stderr
    opt_path = os.path.join(d, "kivra.opt")
    run("new", "-p", "kivra", "-o", opt_path)
    with open(opt_path, "rb") as f:
        data = bytearray(f.read())
    for value, what in [(float("nan"), "NaN"), (float("inf"), "infinite"), (float("-inf"), "minus infinite")]:
        data[-8:] = struct.pack("<d", value)
        bad = os.path.join(d, "bad-scale.opt")
        with open(bad, "wb") as f:
            f.write(data)
        p = run("lint", bad, "-p", "kivra", status=2)
        assert f"reading m_dScaleText: the number is {what})" in p.stderr, p.stderr

    # JSON into an option file names what the file does not keep.
    def unkept(s):
        s["m_lstLayer"][4]["m_bShow"] = False
        s["m_sLayerPrefix"] = "AB"
    p = run("convert", write("unkept.json", changed(unkept)), os.path.join(d, "unkept.opt"))
    assert p.stderr.splitlines() == [
        "warning: m_lstLayer[4] CS-CONC-MAJR (콘크리트 구조물선(실선)): m_bShow false is not kept by option files "
        "(reads back as true)",
        'warning: m_sLayerPrefix "AB" is not kept by option files (reads back as "")'], p.stderr
    assert run("convert", write("kept.json", base), os.path.join(d, "kept.opt")).stderr == ""
print("ok")
