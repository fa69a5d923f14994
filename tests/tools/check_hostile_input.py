"""kivra-opt given hostile input: control characters in a file's texts never
reach the terminal, inputs that are not regular files are refused at once,
and a file that is plainly no option file is said to be so."""
import json
import struct
import zlib
import os
import subprocess
import sys
import tempfile

opt = sys.argv[1]


def run(*args, status=0, env=None):
    p = subprocess.run([opt, *args], capture_output=True, timeout=20, env=env)
    assert p.returncode == status, (args, p.returncode, p.stderr)
    if status != 0:
        assert p.stderr.startswith(b"kivra-opt: ") and p.stderr.count(b"\n") == 1, p.stderr
    return p


with tempfile.TemporaryDirectory() as d:
    # Texts of the file that would move the cursor, retitle the window and
    # clear the screen, as C0 and C1 controls.
    hostile = "\x1b]0;pwned\x07\x1b[2J\u009b31mred\x7f"
    store = json.loads(run("show", "--program", "kivra", "--json").stdout)
    store["m_lstLayer"][0]["m_sName"] = hostile
    store["m_arrStyleName"][0] = hostile
    js, path = os.path.join(d, "hostile.json"), os.path.join(d, "hostile.opt")
    with open(js, "w") as f:
        json.dump(store, f)
    run("convert", js, path)
    out = run("dump", path).stdout.decode()
    assert not any(ord(c) < 0x20 and c != "\n" or 0x7F <= ord(c) < 0xA0 for c in out), repr(out)
    assert out.count("\\u001b]0;pwned\\u0007\\u001b[2J\\u009b31mred\\u007f") == 2, out

    profile = os.path.join(d, "Kivra.ini")
    with open(profile, "w") as f:
        f.write("[Afx Directory]\nFont Directory = \x1b[2J/fonts\n")
    out = run("settings", "--file", profile, "list").stdout.decode()
    assert "\x1b" not in out and "\\u001b[2J/fonts" in out, out

    # Inputs that are no regular files: one line at once, never a wait. A file that cannot be
    # read is exit 2 for every command (diff, as diff(1), keeps 1 for files that differ).
    fifo = os.path.join(d, "pipe.opt")
    os.mkfifo(fifo)
    fifo_json = os.path.join(d, "pipe.json")
    os.mkfifo(fifo_json)
    for args, status, message in [
            (("dump", fifo), 2, f"{fifo}: invalid file (not a regular file)"),
            (("dump", "/dev/zero"), 2, "/dev/zero: invalid file (not a regular file)"),
            (("dump", d), 2, f"{d}: bad path (Is a directory)"),
            (("convert", fifo_json, os.path.join(d, "o.opt")), 2, f"{fifo_json}: invalid file (not a regular file)"),
            (("apply", "--program", "kivra", "--file", fifo, "-o", os.path.join(d, "o.dxf")), 2,
             f"{fifo}: invalid file (not a regular file)"),
            (("diff", fifo, path), 2, f"{fifo}: invalid file (not a regular file)"),
            (("diff", path, os.path.join(d, "missing.opt")), 2,
             f"{os.path.join(d, 'missing.opt')}: file not found (No such file or directory)")]:
        err = run(*args, status=status).stderr.decode()
        assert err == "kivra-opt: " + message + "\n", (args, err)
    # A file under /proc says it is empty; it is read to its end.
    err = run("dump", "/proc/self/status", status=2).stderr.decode()
    assert err.startswith("kivra-opt: /proc/self/status: not an option file: it holds text (\"Name:\\tkivra-opt"), err

    # Plainly no option file: said first, then where the read stopped.
    for name, data, why in [
            ("json.opt", b'{\n  "m_nDrwOption": 0\n}\n',
             'it holds JSON text ("{\\n  \\"m_nDrwOptio..."; convert reads JSON)'),
            ("text.opt", b"[Settings]\nUserName = Kim\n", 'it holds text ("[Settings]\\nUserN...")'),
            ("empty.opt", b"", "it is empty"),
            ("short.opt", b"\x0c\x00", "it holds only 2 bytes"),
            ("version.opt", b"\x63\x00\x00\x00" + bytes(64), "version 99 is none this library reads (0 to 12)")]:
        bad = os.path.join(d, name)
        with open(bad, "wb") as f:
            f.write(data)
        err = run("dump", bad, status=2).stderr.decode()
        prefix = f"kivra-opt: {bad}: not an option file: {why}; "
        assert err.startswith(prefix), (name, err)
        assert "(at byte " in err[len(prefix):] and ", reading " in err, err

    # Texts of other files and file names go through the same escaping:
    # no C0, DEL or C1 control and no byte that is not UTF-8 reaches the terminal.
    def clean(b):
        t = b.decode("utf-8")  # raises for a byte that is not UTF-8
        return not any(ord(c) < 0x20 and c != "\n" or 0x7F <= ord(c) < 0xA0 for c in t)

    # A .ctb whose lineweight table has a key that would clear the screen.
    ctb = os.path.join(d, "pens.ctb")
    run("ctb", "export", "--program", "kivra", "-o", ctb)
    raw = open(ctb, "rb").read()
    text = zlib.decompress(raw[60:]).replace(b"custom_lineweight_table{\n",
                                              b"custom_lineweight_table{\n \x1b[2J\xc2\x9b=x\n", 1)
    body = zlib.compress(text)
    with open(ctb, "wb") as f:
        f.write(raw[:48] + struct.pack("<III", zlib.adler32(body), len(text), len(body)) + body)
    err = run("ctb", "import", ctb, "--program", "kivra", "-o", os.path.join(d, "p.opt"), status=1).stderr
    assert clean(err) and b"\\u001b[2J\\u009b=x" in err, err

    # Layer names of a JSON store in lint's, convert's and diff's lines.
    store = json.loads(run("show", "--program", "kivra", "--json").stdout)
    store["m_lstLayer"][0]["m_sName"] = hostile
    store["m_lstLayer"][0]["m_nLineColor"] = 999
    with open(js, "w") as f:
        json.dump(store, f)
    for args in (("lint", js), ("convert", js, os.path.join(d, "lint.opt")), ("diff", js, path)):
        p = subprocess.run([opt, *args], capture_output=True, timeout=20)
        assert p.returncode == 1 and clean(p.stdout) and clean(p.stderr), (args, p.stdout, p.stderr)
        assert b"\\u001b]0;pwned" in p.stdout + p.stderr, (args, p.stdout, p.stderr)

    # Drawing names with a C1 control and a byte that is not UTF-8: escaped
    # for the terminal; in JSON text, with the bytes that find the file again.
    folder = os.path.join(d, "drawings").encode()
    os.makedirs(folder)
    name = os.path.join(folder, b"pier\xff\xc2\x9b.dxf")
    with open(name, "w") as f:
        f.write("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n")
    p = subprocess.run([opt, "check", folder], capture_output=True, timeout=20)
    assert p.returncode == 1 and clean(p.stdout), p.stdout
    assert b"pier\\xFF\\u009b.dxf: does not conform" in p.stdout, p.stdout
    entry = json.loads(subprocess.run([opt, "check", "--json", folder], capture_output=True, timeout=20).stdout)[0]
    assert entry["file"] == os.path.join(folder, b"pier\\xFF").decode() + "\u009b.dxf", entry["file"]
    assert bytes(entry["file_bytes"]) == name, entry
    report = os.path.join(d, "report.json")
    subprocess.run([opt, "migrate", "-p", "oskavel", folder, "--report", report], capture_output=True, timeout=20)
    assert bytes(json.load(open(report))[0]["file_bytes"]) == name
