"""kivra-opt settings: presets a host's program settings in an INI file that
an independent reader (configparser) sees with the same sections, names and
texts, and reads back what a person or another program wrote."""
import configparser
import os
import resource
import signal
import subprocess
import sys
import tempfile

opt = sys.argv[1]
home = tempfile.TemporaryDirectory(prefix="kivra-settings-")
env = dict(os.environ, XDG_CONFIG_HOME=home.name)
profile = os.path.join(home.name, "NorvaleIT", "Kivra.ini")


def run(*args, status=0):
    res = subprocess.run([opt, "settings", *args], env=env, capture_output=True, text=True, timeout=20)
    assert res.returncode == status, (args, res.returncode, res.stderr)
    if status != 0:
        assert res.stderr.startswith("kivra-opt: ") and res.stderr.count("\n") == 1, res.stderr
    return res.stdout


def reader(path):
    ini = configparser.ConfigParser(interpolation=None, strict=True)
    ini.optionxform = str  # keep the names' case
    with open(path, encoding="utf-8") as f:
        ini.read_file(f)
    return ini


def row(listing, name):
    for line in listing.splitlines():
        cells = line.split()
        if line.strip().startswith(name + " ") and cells:
            return line
    raise AssertionError(name + " not listed:\n" + listing)


# An empty profile: every value at its default, nothing stored, no file made.
listing = run("list")
assert listing.startswith("Profile: " + profile + "\n"), listing
assert row(listing, "UseSHX").split()[-2:] == ["1", "no"], listing
assert row(listing, "CrossCursorLen").split()[-2:] == ["100", "no"], listing
assert row(listing, "AutoSave").split()[-3:] == ['""', "0", "no"], listing
assert not os.path.exists(profile)

font = "C:\\작업 폴더\\AutoCAD R14\\FONTS"
run("set", "Font Directory", font)
run("set", "CrossCursorAngle", "45")
run("set", "crosscursorlen", "0.123456")
run("set", "UseSHX", "0")
run("set", "CheckVersion", "3")
run("set", "Work Directory", "/home/kim/도면 2024")

ini = reader(profile)
assert ini.sections() == ["Afx Directory", "Program Option"], ini.sections()
assert dict(ini["Afx Directory"]) == {"Font Directory": font, "Work Directory": "/home/kim/도면 2024"}, \
    dict(ini["Afx Directory"])
assert dict(ini["Program Option"]) == {"CrossCursorAngle": "45.00000", "CrossCursorLen": "0.12346",
                                       "UseSHX": "0", "CheckVersion": "3"}, dict(ini["Program Option"])

assert run("get", "CrossCursorAngle") == "45\n"
assert run("get", "Font Directory") == font + "\n"
assert run("get", "StartDlg") == "1\n"
assert row(run(), "UseSHX").split()[-2:] == ["0", "yes"]

# Bad input: a clear one-line error, and the file as it was.
before = open(profile, "rb").read()
run("set", "UseSHX", "abc", status=2)
run("set", "CrossCursorLen", "1,5", status=2)
run("set", "NoSuchValue", "1", status=2)
run("get", "NoSuchValue", status=2)
run("--app", "../../etc/x", "list", status=2)
assert open(profile, "rb").read() == before

# A value an INI line cannot hold is a wrong value (status 2), told by its cause.
for value, why in [("two\nlines", "the value holds a line feed, which an INI line cannot hold"),
                   ("a\rb", "the value holds a carriage return, which an INI line cannot hold"),
                   ("bad\udcffbyte", "the value is not valid UTF-8 text")]:
    res = subprocess.run([os.fsencode(opt), b"settings", b"set", b"Work Directory", os.fsencode(value)], env=env,
                         capture_output=True)
    assert res.returncode == 2, (value, res.returncode, res.stderr)
    assert res.stderr.decode().endswith(" cannot be stored: " + why + "\n"), res.stderr
    assert res.stderr.count(b"\n") == 1, res.stderr
assert open(profile, "rb").read() == before

# A profile that cannot be written or read: status 1, one line with the real cause.
big = os.path.join(home.name, "big.ini")
with open(big, "w") as f:
    f.write("[Settings]\n" + "".join(f"V{i} = {'x' * 60}\n" for i in range(200)))


def small_files():
    """A file size limit stands in for a full disk, which root cannot be denied."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (4096, resource.RLIM_INFINITY))


folder = os.path.join(home.name, "folder.ini")
os.mkdir(folder)
fifo = os.path.join(home.name, "fifo.ini")
os.mkfifo(fifo)
for args, message in [
        (("--file", big, "set", "UseSHX", "0"), f"profile {big}: file error (File too large)"),
        (("--file", folder, "set", "UseSHX", "0"), f"profile {folder} cannot be read (Is a directory)"),
        (("--file", folder, "list"), f"profile {folder} cannot be read (Is a directory)"),
        (("--file", fifo, "get", "UseSHX"), f"profile {fifo} is not a regular file"),
        (("--file", fifo, "set", "UseSHX", "0"), f"profile {fifo} is not a regular file")]:
    res = subprocess.run([opt, "settings", *args], env=env, capture_output=True, text=True, timeout=20,
                         preexec_fn=small_files if args[1] == big else None)
    assert res.returncode == 1, (args, res.returncode, res.stderr)
    assert res.stderr == "kivra-opt: " + message + "\n", (args, res.stderr)
assert "V199" in open(big).read()

# A file that a person (here configparser) wrote is read by the library.
other = configparser.ConfigParser(interpolation=None)
other.optionxform = str
other["Program Option"] = {"UseSHX": "0", "CrossCursorLen": "80.50000", "InputWarnMsg": "0"}
other["Afx Directory"] = {"Fixed Directory": "/opt/오스카벨"}
os.makedirs(os.path.join(home.name, "NorvaleIT"), exist_ok=True)
with open(os.path.join(home.name, "NorvaleIT", "Oskavel.ini"), "w", encoding="utf-8") as f:
    other.write(f)
app = ("--app", "NorvaleIT/Oskavel")
assert run(*app, "get", "CrossCursorLen") == "80.5\n"
assert run(*app, "get", "inputwarnmsg") == "0\n"
assert run(*app, "get", "Fixed Directory") == "/opt/오스카벨\n"
run(*app, "set", "AutoSave", "1")
again = reader(os.path.join(home.name, "NorvaleIT", "Oskavel.ini"))
assert dict(again["Program Option"]) == {"UseSHX": "0", "CrossCursorLen": "80.50000", "InputWarnMsg": "0",
                                         "AutoSave": "1"}, dict(again["Program Option"])

# A profile edited by hand: a note line, a name twice, a section twice, code
# page 949 bytes, CRLF with one LF line from "echo >>". Every value is read as
# INI readers read it, and a set changes only the line of its value.
edited = os.path.join(home.name, "edited.ini")
original = ("\ufeff; by hand\r\n[Program Option]\r\nUseSHX = 0\r\nask Kim about this\r\nuseshx = 1\r\n"
            "[Afx Directory]\r\nFont Directory = C:\\").encode() + "폰트".encode("cp949") + \
    b"\r\n[Program Option]\r\nAutoSave=1\n"
with open(edited, "wb") as f:
    f.write(original)
assert run("--file", edited, "get", "UseSHX") == "0\n"
assert run("--file", edited, "get", "AutoSave") == "1\n"
assert run("--file", edited, "get", "Font Directory") == "C:\\폰트\n"
assert row(run("--file", edited, "list"), "AutoSave").split()[-2:] == ["1", "yes"]
run("--file", edited, "set", "UseSHX", "1")
run("--file", edited, "set", "StartDlg", "0")
assert open(edited, "rb").read() == original.replace(b"UseSHX = 0", b"UseSHX = 1") + b"StartDlg = 0\r\n", \
    open(edited, "rb").read()
assert not os.path.exists(edited + ".broken")

# A file that is no text at all: told by its cause, nothing moved or written.
binary = os.path.join(home.name, "binary.ini")
with open(binary, "wb") as f:
    f.write(b"[Program Option]\nUseSHX = 0\n\0\0\0")
for args in (("list",), ("get", "UseSHX"), ("set", "UseSHX", "1")):
    res = subprocess.run([opt, "settings", "--file", binary, *args], env=env, capture_output=True, text=True,
                         timeout=20)
    assert res.returncode == 1, (args, res.returncode, res.stderr)
    assert res.stderr == f"kivra-opt: profile {binary} cannot be read as text (it holds a NUL byte)\n", res.stderr
assert open(binary, "rb").read() == b"[Program Option]\nUseSHX = 0\n\0\0\0"
assert sorted(os.listdir(home.name)).count("binary.ini.broken") == 0

# --file names the profile outright; one that cannot be written is an error.
own = os.path.join(home.name, "own.ini")
run("--file", own, "set", "StartDlg", "0")
assert reader(own)["Program Option"]["StartDlg"] == "0"
open(os.path.join(home.name, "plain"), "w").close()
run("--file", os.path.join(home.name, "plain", "x.ini"), "set", "StartDlg", "0", status=1)
print("ok")
