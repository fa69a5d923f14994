"""kivra-host keeps its drawing options across restarts: an option file per
program type under $XDG_DATA_HOME/NorvaleIT/, saved on OK, loaded at start;
a file that cannot be read is reported and moved aside, never lost. And its
menus follow the language stored by the language dialog.

check_host_options.py HOST OPT WORKDIR
"""
import glob
import json
import os
import shutil
import subprocess
import sys

host, opt, work = sys.argv[1:4]
shutil.rmtree(work, ignore_errors=True)
data = os.path.join(work, "data")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=os.path.join(work, "config"),
           XDG_DATA_HOME=data, HOME=os.path.join(work, "home"))
saved = os.path.join(data, "NorvaleIT", "kivra-host-zelpo.opt")


def run_host(*args, environment=env):
    r = subprocess.run([host, "--program", "zelpo", *args], env=environment, capture_output=True, text=True)
    assert r.returncode == 0, r.stderr
    return r


def run_opt(*args):
    return subprocess.run([opt, *args], check=True, capture_output=True, text=True).stdout


# Nothing stored yet: the defaults, and nothing written without OK.
run_host("--smoke")
assert not os.path.exists(saved), "saved without OK"
run_host("--smoke-ok")
assert os.path.exists(saved), "OK did not save the options"

# An edited standard in place of the stored file: loaded at start, kept by the next OK.
store = json.loads(run_opt("show", "--program", "zelpo", "--json"))
store["m_dLTScale"] = 7.25
store["m_lstLayer"][3]["m_nLineColor"] = 201
with open(os.path.join(work, "edited.json"), "w", encoding="utf-8") as f:
    json.dump(store, f, ensure_ascii=False)
run_opt("convert", os.path.join(work, "edited.json"), saved)
run_host("--smoke-ok")
kept = json.loads(run_opt("dump", saved, "--program", "zelpo", "--json"))
assert kept["m_dLTScale"] == 7.25, kept["m_dLTScale"]
assert kept["m_lstLayer"][3]["m_nLineColor"] == 201

# A file that cannot be read: reported, moved aside with its bytes, the defaults used.
garbage = b"\x00not an option file\xff" * 7
with open(saved, "wb") as f:
    f.write(garbage)
r = run_host("--smoke")
assert "cannot be read" in r.stderr and "moved to" in r.stderr, r.stderr
assert "message box: The saved drawing options" in r.stdout, r.stdout
aside = glob.glob(saved + ".unreadable-*")
assert len(aside) == 1, aside
with open(aside[0], "rb") as f:
    assert f.read() == garbage
assert not os.path.exists(saved)
run_host("--smoke-ok")
assert os.path.exists(saved) and len(glob.glob(saved + ".unreadable-*")) == 1

# The language the language dialog stored is the host's after a restart:
# the Korean pack built with msgfmt beside the host; a locale without a pack is English.
# The stored locale names its pack folder without regard to case; Qt's own
# texts (buttons, file dialogs) follow the pack's language; the host's window
# titles are its catalogue's.
profile = os.path.join(work, "config", "NorvaleIT", "Kivra.ini")
korean = ["open: 도면 옵션(&D)...", "language: ko_KR, Qt's own texts translated", "window: 도면 옵션",
          "window: 프로그램 옵션", "window: 레이어 표준", "window: 출력 선 색상"]
english = ["open: &Drawing options...", "Qt's own texts English", "window: Drawing Option",
           "window: Program Options", "window: Layer standard", "window: Print Line Color"]
for locale, expected in [("ko_KR", korean), ("KO_kr", korean), ("en_US", english), ("ja_JP", english),
                         ("../../x", english)]:
    with open(profile, "w", encoding="utf-8") as f:
        f.write(f"[Settings]\nLocale={locale}\n")
    out = run_host("--smoke").stdout
    for line in expected:
        assert line in out, (locale, line, out)
    if expected is english:
        assert "프로그램 옵션" not in out and "레이어 표준" not in out, (locale, out)

# A profile edited by hand still gives its language (a note line, CRLF with
# an LF line after it); one that is no text is told in a message box before
# any dialog, and the first OK keeps it aside whole.
with open(profile, "wb") as f:
    f.write(b"; by hand\r\n[Settings]\r\nremember: ko_KR for the site office\r\nLocale = ko_KR\n")
assert "open: 도면 옵션(&D)..." in run_host("--smoke").stdout
binary = b"[Settings]\nLocale = ko_KR\n\0\0"
with open(profile, "wb") as f:
    f.write(binary)
out = run_host("--smoke-ok").stdout.splitlines()
told = [n for n, line in enumerate(out) if line.startswith("message box: The program settings file " + profile)]
assert len(told) == 1 and told[0] < [n for n, line in enumerate(out) if line.startswith("open: ")][0], out
with open(profile + ".broken", "rb") as f:
    assert f.read() == binary

# Without XDG_DATA_HOME the folder is ~/.local/share/NorvaleIT.
plain = {k: v for k, v in env.items() if k != "XDG_DATA_HOME"}
run_host("--smoke-ok", environment=plain)
assert os.path.exists(os.path.join(work, "home", ".local", "share", "NorvaleIT", "kivra-host-zelpo.opt"))
print("ok")
