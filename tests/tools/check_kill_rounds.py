"""kill -9 at random moments of `migrate` over a folder and of `settings
set`: every drawing and the profile is the old file or the new one, never
a part, and what a killed save left beside a file is gone after the next
run over it. Rounds: the second argument (default 40); the figures are
printed."""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

opt = sys.argv[1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 40
rng = random.Random(24)

# An R2000 drawing with objects on the older code CS-CONC, which migrate
# moves to OV-CONC; as many objects as make a save take a few milliseconds.
HEAD = "\n".join([
    "  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  9", "$HANDSEED", "  5", "FFFFF",
    "  0", "ENDSEC", "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", "  5", "2", "330", "0",
    " 70", "1", "  0", "LAYER", "  5", "12", "330", "2", "100", "AcDbSymbolTableRecord", "100",
    "AcDbLayerTableRecord", "  2", "CS-CONC", " 70", "0", " 62", "5", "  6", "CONTINUOUS", "  0", "ENDTAB",
    "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", ""])
LINE = "\n".join(["  0", "LINE", "  5", "%X", "100", "AcDbEntity", "  8", "CS-CONC", "100", "AcDbLine",
                  " 10", "0.0", " 20", "0.0", " 30", "0.0", " 11", "1.0", " 21", "1.0", " 31", "0.0", ""])
TAIL = "\n".join(["  0", "ENDSEC", "  0", "EOF", ""])
DRAWING = HEAD + "".join(LINE % (0x100 + i) for i in range(4000)) + TAIL
DRAWINGS = 12


def leftovers(folder):
    return sorted(n for n in os.listdir(folder) if n.startswith("."))


with tempfile.TemporaryDirectory() as d:
    site = os.path.join(d, "site")
    os.makedirs(site)
    names = [f"pier-{i:02}.dxf" for i in range(DRAWINGS)]
    for n in names:
        with open(os.path.join(site, n), "w") as f:
            f.write(DRAWING)
    # The migrated drawing, as an unkilled run makes it.
    subprocess.run([opt, "migrate", "-p", "oskavel", os.path.join(site, names[0])], check=True,
                   capture_output=True, timeout=60)
    migrated = open(os.path.join(site, names[0])).read()
    assert migrated != DRAWING
    started = time.monotonic()
    subprocess.run([opt, "migrate", "-p", "oskavel", "--jobs", "4", site], check=True, capture_output=True,
                   timeout=60)
    whole = time.monotonic() - started

    killed_mid = left_after_kill = left_after_next = 0
    for _ in range(rounds):
        for n in names:
            with open(os.path.join(site, n), "w") as f:
                f.write(DRAWING)
        p = subprocess.Popen([opt, "migrate", "-p", "oskavel", "--jobs", "4", site], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0, whole * 1.2))
        p.send_signal(signal.SIGKILL)
        p.wait()
        states = [open(os.path.join(site, n)).read() for n in names]
        assert all(s in (DRAWING, migrated) for s in states), "a drawing is neither the old nor the new file"
        killed_mid += 0 < sum(s == migrated for s in states) < DRAWINGS
        left_after_kill += len(leftovers(site))
        subprocess.run([opt, "migrate", "-p", "oskavel", "--jobs", "4", site], check=True, capture_output=True,
                       timeout=60)
        assert all(open(os.path.join(site, n)).read() == migrated for n in names)
        left_after_next += len(leftovers(site))
    assert left_after_next == 0, leftovers(site)
    print(f"migrate: {rounds} kills ({killed_mid} with some drawings done), {left_after_kill} temporaries "
          f"left by the kills, {left_after_next} after the next migrate")

    # Settings: a write killed at a random moment of it.
    ini = os.path.join(d, "cfg", "Kivra.ini")
    os.makedirs(os.path.dirname(ini))
    temps_settings_kill = locks_settings_kill = left_settings_next = 0
    started = time.monotonic()
    subprocess.run([opt, "settings", "--file", ini, "set", "Font Directory", "/f/0"], check=True, timeout=20)
    one = time.monotonic() - started
    before = "/f/0"
    for i in range(rounds):
        # Killed at a random moment of its run, and reaped, so its lock is gone.
        p = subprocess.Popen([opt, "settings", "--file", ini, "set", "Font Directory", f"/f/{i + 1}"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0, one))
        p.send_signal(signal.SIGKILL)
        p.wait()
        got = subprocess.run([opt, "settings", "--file", ini, "get", "Font Directory"], capture_output=True,
                             timeout=20)
        assert got.returncode == 0 and got.stdout.decode() in (before + "\n", f"/f/{i + 1}\n"), \
            (got.returncode, got.stdout, got.stderr)
        before = "/fonts/next"
        temps_settings_kill += len(leftovers(os.path.dirname(ini)))
        locks_settings_kill += os.path.exists(ini + ".lock")
        subprocess.run([opt, "settings", "--file", ini, "set", "Font Directory", "/fonts/next"], check=True,
                       capture_output=True, timeout=20)
        left = leftovers(os.path.dirname(ini)) + ([ini + ".lock"] if os.path.exists(ini + ".lock") else [])
        left_settings_next += len(left)
        assert not left, left
    print(f"settings: {rounds} kills, {temps_settings_kill} temporaries and {locks_settings_kill} lock files left "
          f"by the kills, {left_settings_next} after the next write")
print("ok")
