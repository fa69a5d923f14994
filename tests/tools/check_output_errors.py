"""Output that cannot be written (a full disk, a closed descriptor) is a
failure: exit 1 with one line, never status 0 and a truncated file."""
import os
import subprocess
import sys
import tempfile

opt = sys.argv[1]

with tempfile.TemporaryDirectory() as d:
    drawing = os.path.join(d, "a.dxf")
    with open(drawing, "w") as f:
        f.write("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n")
    commands = [["show", "--program", "kivra"], ["show", "--program", "kivra", "--json"], ["tables"],
                ["presets"], ["check", "--json", drawing], ["--help"]]
    for args in commands:
        with open(os.devnull, "w") as fine:
            ok = subprocess.run([opt, *args], stdout=fine, stderr=subprocess.PIPE, timeout=20)
        assert ok.returncode in (0, 1) and ok.stderr == b"", (args, ok.returncode, ok.stderr)
        with open("/dev/full", "w") as full:
            p = subprocess.run([opt, *args], stdout=full, stderr=subprocess.PIPE, timeout=20)
        assert p.returncode == 1, (args, p.returncode, p.stderr)
        assert p.stderr.startswith(b"kivra-opt: the output could not be written whole") and \
            p.stderr.count(b"\n") == 1, (args, p.stderr)
    # No standard output at all.
    p = subprocess.run([opt, "show", "--program", "kivra"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                       timeout=20, pass_fds=(), close_fds=True, preexec_fn=lambda: os.close(1))
    assert p.returncode == 1 and b"the output could not be written whole" in p.stderr, (p.returncode, p.stderr)
print("ok")
