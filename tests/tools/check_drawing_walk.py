"""check and migrate over folders as users have them: every entry passed
over is named with its reason (an unreadable folder never reads as "every
drawing conforms"), links and hard links are handled as README says, and a
drawing named like an option is taken after --."""
import os
import subprocess
import sys
import tempfile
import time

opt = sys.argv[1]
ROOT = os.geteuid() == 0

# An R2000 drawing with an object on the older code CS-CONC, which migrate
# moves to OV-CONC (the layer entry renamed).
DRAWING = "\n".join([
    "  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  9", "$HANDSEED", "  5", "100",
    "  0", "ENDSEC", "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", "  5", "2", "330", "0",
    " 70", "1", "  0", "LAYER", "  5", "12", "330", "2", "100", "AcDbSymbolTableRecord", "100",
    "AcDbLayerTableRecord", "  2", "CS-CONC", " 70", "0", " 62", "5", "  6", "CONTINUOUS", "  0", "ENDTAB",
    "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", "  5", "20", "100", "AcDbEntity",
    "  8", "CS-CONC", "100", "AcDbLine", " 10", "0.0", " 20", "0.0", " 30", "0.0", " 11", "1.0", " 21", "1.0",
    " 31", "0.0", "  0", "ENDSEC", "  0", "EOF", ""])


def run(*args, status=None, user=None):
    kw = {"user": 65534, "group": 65534, "extra_groups": []} if user and ROOT else {}
    p = subprocess.run([opt, *args], capture_output=True, timeout=60, **kw)
    if status is not None:
        assert p.returncode == status, (args, p.returncode, p.stdout, p.stderr)
    return p


def opened(pid, path, seconds=30):
    """Waits until process pid has path open."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                if os.readlink(f"/proc/{pid}/fd/{fd}") == path:
                    return
        except OSError:
            pass  # a descriptor closed meanwhile, or the process gone
        time.sleep(0.001)


def write(path, text=DRAWING):
    with open(path, "w") as f:
        f.write(text)


with tempfile.TemporaryDirectory() as d:
    os.chmod(d, 0o755)
    site = os.path.join(d, "site")
    os.makedirs(os.path.join(site, "locked"))
    write(os.path.join(site, "a.dxf"))
    write(os.path.join(site, "locked", "hidden.dxf"))
    os.chmod(os.path.join(site, "locked"), 0)
    os.symlink("gone.dxf", os.path.join(site, "dangling.dxf"))
    os.mkfifo(os.path.join(site, "pipe.dxf"))
    os.makedirs(os.path.join(d, "elsewhere"))
    write(os.path.join(d, "elsewhere", "b.dxf"))
    os.symlink("../elsewhere", os.path.join(site, "linked"))
    for root, dirs, files in os.walk(d):
        for name in dirs + files:
            p = os.path.join(root, name)
            if not os.path.islink(p) and name != "locked":
                os.chmod(p, 0o777 if name in dirs else 0o666)

    # Every entry passed over has its line; the drawing that can be read is checked.
    p = run("check", "-p", "oskavel", site, user=True)
    err = p.stderr.decode()
    assert p.returncode == 2, (p.returncode, err)
    for line in [f"kivra-opt: {site}/dangling.dxf: file not found",
                 f"kivra-opt: {site}/pipe.dxf: not a regular file",
                 f"kivra-opt: {site}/linked: skipped: a link to a folder, not followed (name it to include it)",
                 f"kivra-opt: {site}/locked: skipped: the folder cannot be read (Permission denied)"]:
        assert line in err, (line, err)
    assert f"{site}/a.dxf: does not conform" in p.stdout.decode(), p.stdout

    # A folder named on the command line that cannot be read: exit 2, never "all conform".
    locked = os.path.join(site, "locked")
    p = run("check", locked, user=True)
    assert p.returncode == 2 and p.stderr.decode() == \
        f"kivra-opt: {locked}: skipped: the folder cannot be read (Permission denied)\n", (p.returncode, p.stderr)
    p = run("migrate", locked, user=True)
    assert p.returncode == 2 and b"the folder cannot be read" in p.stderr, (p.returncode, p.stderr)
    os.chmod(locked, 0o777)

    # A linked drawing is migrated through its link: the file it names is
    # replaced, the link kept. A hard-linked one is refused, both names as they were.
    outside = os.path.join(d, "elsewhere", "b.dxf")
    os.symlink(outside, os.path.join(site, "b-link.dxf"))
    os.link(os.path.join(site, "a.dxf"), os.path.join(d, "a-again.dxf"))
    p = run("migrate", "-p", "oskavel", site)
    assert p.returncode == 1, (p.returncode, p.stdout, p.stderr)
    assert os.path.islink(os.path.join(site, "b-link.dxf"))
    assert "OV-CONC" in open(outside).read() and "CS-CONC" not in open(outside).read()
    assert open(os.path.join(site, "a.dxf")).read() == DRAWING
    assert os.stat(os.path.join(site, "a.dxf")).st_nlink == 2
    assert (f"kivra-opt: {site}/a.dxf: it has 2 names (hard links), which a rewrite would part; "
            "it is left as it was\n") in p.stderr.decode(), p.stderr
    assert b"migrate: 1 entry skipped (see above)\n" in p.stdout, p.stdout
    # fix rewrites as migrate does: the same refusal, the same walk.
    p = run("fix", "-p", "oskavel", site)
    assert p.returncode == 1 and open(os.path.join(site, "a.dxf")).read() == DRAWING, (p.returncode, p.stderr)
    assert b"a.dxf: it has 2 names (hard links)" in p.stderr and b"fix: 1 entry skipped" in p.stdout, p

    # A drawing whose name starts with a dash: after --, as the usage line says.
    dash = os.path.join(site, "locked")
    os.chdir(dash)
    write("-x.dxf")
    p = run("check", "-p", "oskavel", "-x.dxf", status=2)
    assert b"--" in p.stderr, p.stderr
    p = run("check", "-p", "oskavel", "--", "-x.dxf", status=1)
    assert p.stdout.startswith(b"-x.dxf: does not conform"), p.stdout
    usage = run("check", "--help", status=0).stdout.decode()
    assert "-- " in usage and "-x.dxf" in usage, usage
    os.chdir(d)

    # What a killed migrate or fix left beside a drawing is removed by the next one.
    stale = os.path.join(d, "elsewhere", ".b.dxf.~0")
    for command in ("migrate", "fix"):
        write(stale, "half a drawing")
        run(command, "-p", "oskavel", outside, status=0)
        assert not os.path.exists(stale), (command, os.listdir(os.path.join(d, "elsewhere")))
    # Another program replaces a drawing while migrate works on it (cp +
    # mv): its file is kept and migrate fails, whenever the mv comes.
    body = DRAWING.split("  0\nENDSEC\n  0\nEOF\n")[0]
    line = body[body.index("  0\nLINE\n"):]
    big = body + line * 120000 + "  0\nENDSEC\n  0\nEOF\n"
    race, theirs = os.path.join(d, "race.dxf"), os.path.join(d, "theirs.dxf")
    caught = 0
    for _ in range(3):
        write(race, big)
        write(theirs, "their drawing")
        p = subprocess.Popen([opt, "migrate", "-p", "oskavel", race], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        opened(p.pid, race)  # the mv comes once migrate reads, however slow the build
        os.rename(theirs, race)
        out, err = p.communicate(timeout=60)
        assert open(race).read() == "their drawing", err
        if p.returncode == 0:
            continue  # migrate was done before the mv: nothing of theirs was overwritten
        caught += b"another program replaced or changed it since it was read" in err
    assert caught > 0, "the replacement never came while migrate worked"
print("ok")
