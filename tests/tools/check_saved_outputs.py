"""Every kind of file the tools write (option file, JSON, DXF, profile, plot
style table, sheet, the host's screenshot) is
saved the same way: through a symbolic link to the file it names, keeping
that file's mode, and never touching files beside the target."""
import os
import stat
import subprocess
import sys
import tempfile

opt = sys.argv[1]
host = sys.argv[2]


def run(*args, status=0, env=None):
    p = subprocess.run([opt, *args], capture_output=True, text=True, env=env)
    assert p.returncode == status, (args, p.returncode, p.stderr)
    return p


with tempfile.TemporaryDirectory() as d:
    src = os.path.join(d, "src.opt")
    run("new", "--program", "kivra", "-o", src)
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(d, "config"))
    outputs = {
        ".opt": lambda out: run("convert", src, out),
        ".json": lambda out: run("convert", src, out),
        ".dxf": lambda out: run("apply", "--program", "kivra", "-o", out),
        ".ini": lambda out: run("settings", "--file", out, "set", "UseSHX", "1", env=env),
        ".ctb": lambda out: run("ctb", "export", "--program", "kivra", "-o", out),
        ".svg": lambda out: run("sheet", "--program", "kivra", "-o", out,
                                env=dict(os.environ, QT_QPA_PLATFORM="offscreen")),
        ".png": lambda out: subprocess.run([host, "--screenshot", out], check=True, capture_output=True,
                                           env=dict(env, QT_QPA_PLATFORM="offscreen")),
    }
    for ext, write in outputs.items():
        real_dir = os.path.join(d, "real" + ext)
        os.mkdir(real_dir)
        real = os.path.join(real_dir, "target" + ext)
        with open(real, "w") as f:
            f.write("[Program Option]\n" if ext == ".ini" else "old\n")
        os.chmod(real, 0o640)
        link = os.path.join(d, "link" + ext)
        os.symlink(real, link)
        # Names earlier writers took for their temporary file: an unrelated
        # file, and a link planted to make the writer overwrite its target.
        victim = os.path.join(d, "victim" + ext)
        with open(victim, "w") as f:
            f.write("precious")
        with open(link + ".tmp", "w") as f:
            f.write("unrelated")
        os.symlink(victim, real + ".tmp")

        write(link)
        assert os.path.islink(link), ext
        assert os.readlink(link) == real, ext
        assert stat.S_IMODE(os.stat(real).st_mode) == 0o640, (ext, oct(os.stat(real).st_mode))
        assert open(real, "rb").read() != b"old\n", ext
        assert open(victim).read() == "precious", ext
        assert open(link + ".tmp").read() == "unrelated", ext
        # Nothing else is left in the target's folder (a profile's lock file
        # only exists while a write holds it).
        assert sorted(os.listdir(real_dir)) == sorted(["target" + ext, "target" + ext + ".tmp"]), \
            (ext, os.listdir(real_dir))
