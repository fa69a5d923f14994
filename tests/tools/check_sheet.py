"""kivra-opt sheet: the printable standard sheet, read back with pdftotext (poppler-utils)."""
import json
import os
import re
import shutil
import subprocess
import sys
import time
import tempfile
import xml.etree.ElementTree as ET

opt = sys.argv[1]


def run(*args, status=0, program=opt):
    p = subprocess.run([program, *args], capture_output=True, text=True)
    assert p.returncode == status, (args, p.returncode, p.stdout, p.stderr)
    return p


def squeezed(text):
    # Cells are apart by newlines or runs of spaces; words inside a cell by one space.
    return re.sub(r"\s+", " ", text)


# The painting is the helper's: kivra-opt itself loads no Qt library.
libraries = subprocess.run(["ldd", opt], capture_output=True, text=True, check=True).stdout
assert "libQt" not in libraries, libraries

with tempfile.TemporaryDirectory() as d:
    # A standard from a file, with a row hidden and a row renamed to something only it holds.
    store = json.loads(run("show", "-p", "oskavel", "--json").stdout)
    store["m_lstLayer"][5]["m_bShow"] = False
    store["m_lstLayer"][5]["m_sName"] = "HIDDEN-ROW-NAME"
    store["m_lstLayer"][7]["m_sName"] = "MANAGER-EDITED"
    source = os.path.join(d, "oskavel.json")
    json.dump(store, open(source, "w", encoding="utf-8"), ensure_ascii=False)

    cases = [
        (["-p", "zelpo", "--preset", "h30"], json.loads(run("show", "-p", "zelpo", "--preset", "h30", "--json").stdout)),
        (["-p", "kivra"], json.loads(run("show", "-p", "kivra", "--json").stdout)),
        (["-p", "quillmore", "--paper", "A3"], json.loads(run("show", "-p", "quillmore", "--json").stdout)),
        (["--file", source], store),
    ]
    for i, (args, shown) in enumerate(cases):
        pdf = os.path.join(d, f"sheet{i}.pdf")
        p = run("sheet", *args, "-o", pdf)
        assert p.stderr == "", p.stderr
        text = squeezed(subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout)
        rows = [r for key in ("m_lstLayer", "m_lstLayerGen", "m_lstLayerAss", "m_lstLayerSin") for r in shown[key]]
        assert rows, args
        for r in rows:
            if not r["m_bShow"]:
                assert r["m_sName"] not in text, (args, r)
                continue
            for value in (r["m_sName"], r["m_sType"]):
                assert value in text, (args, value)
        assert "\x01" not in text and "\ufb01" not in text, "spaces and letters read back as typed"
        for style in shown["m_arrStyleName"]:
            assert style in text, (args, style)
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        assert ("(A3)" if "A3" in args else "(A4)") in info, info

    # SVG and PNG of the same sheet: the SVG holds the texts, the PNG is an A4-wide image of the stacked pages.
    svg = os.path.join(d, "sheet.svg")
    run("sheet", "-p", "zelpo", "--preset", "h40", "-o", svg)
    # Qt writes one text element a script run ("주기(" and "NOTE)"): compared without the gaps.
    texts = re.sub(r"\s+", "", "".join(ET.parse(svg).getroot().itertext()))
    for r in json.loads(run("show", "-p", "zelpo", "--preset", "h40", "--json").stdout)["m_lstLayer"]:
        assert r["m_sName"] in texts and re.sub(r"\s+", "", r["m_sType"]) in texts, r
    png = os.path.join(d, "sheet.png")
    run("sheet", "-p", "zelpo", "--preset", "h40", "-o", png)
    head = open(png, "rb").read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n"
    width, height = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
    assert width == 2339 and height % 1654 == 0 and height >= 2 * 1654, (width, height)

    # Wrong arguments are exit 2; a missing painter is exit 1 and leaves the output as it was.
    run("sheet", "-p", "zelpo", "-o", os.path.join(d, "sheet.doc"), status=2)
    run("sheet", "-p", "zelpo", "--paper", "A5", "-o", os.path.join(d, "x.pdf"), status=2)
    run("sheet", "-p", "kivra", "--preset", "shop", "-o", os.path.join(d, "x.pdf"), status=2)
    alone = os.path.join(d, "alone")
    os.mkdir(alone)
    shutil.copy(opt, alone)
    target = os.path.join(d, "kept.pdf")
    open(target, "wb").write(b"previous")
    p = run("sheet", "-p", "zelpo", "-o", target, status=1, program=os.path.join(alone, os.path.basename(opt)))
    assert "the sheet painter kivra-opt-sheet is not installed" in p.stderr, p.stderr
    assert open(target, "rb").read() == b"previous"

    # A painter that misbehaves: hangs (reading nothing, or after closing
    # its output), prints what is no sheet, says things a terminal would
    # obey. Stopped at the time limit, nothing saved, its words escaped.
    fake = os.path.join(d, "fake")
    os.makedirs(os.path.join(fake, "bin"))
    os.makedirs(os.path.join(fake, "kivra-opt-sheet"))
    shutil.copy(opt, os.path.join(fake, "bin"))
    painter = os.path.join(fake, "kivra-opt-sheet", "kivra-opt-sheet")
    for script, message in [
            ("exec sleep 30", "the sheet painter did not finish within 1 second; it was stopped and nothing written"),
            ("cat >/dev/null; exec >&- 2>&-; sleep 30", "did not finish within 1 second;"),
            ("cat >/dev/null; echo 'not a sheet'", "the sheet painter's output is no pdf file; nothing written"),
            ("cat >/dev/null; printf 'paint \\033[2J\\302\\233boom\\n' >&2; exit 3",
             "paint \\u001b[2J\\u009bboom\nkivra-opt: the sheet painter failed (exit status 3)")]:
        with open(painter, "w") as f:
            f.write("#!/bin/sh\n" + script + "\n")
        os.chmod(painter, 0o755)
        started = time.monotonic()
        p = run("sheet", "-p", "zelpo", "-o", target, "--time-limit", "1", status=1,
                program=os.path.join(fake, "bin", os.path.basename(opt)))
        assert time.monotonic() - started < 10, script
        assert message in p.stderr, (script, p.stderr)
        assert "\x1b" not in p.stderr and "\u009b" not in p.stderr, p.stderr
        assert open(target, "rb").read() == b"previous", script
print("ok")
