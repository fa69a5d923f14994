"""kivra-opt check --html: the page opened in Debian's headless Chromium, its table read back from the
DOM after its script ran, a screenshot taken; the drawings' pictures read from the page itself."""
import base64
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
from html.parser import HTMLParser

import ezdxf
import numpy
from PIL import Image

opt = sys.argv[1]
chromium = shutil.which("chromium")
assert chromium, "Debian's chromium is needed (scripts/setup installs it)"


def run(*args, status=0):
    p = subprocess.run([opt, *args], capture_output=True, text=True, timeout=120)
    assert p.returncode == status, (args, p.returncode, p.stdout, p.stderr)
    return p


def browser(d, *args):
    return subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                           "--user-data-dir=" + os.path.join(d, "chromium"), *args],
                          capture_output=True, text=True, timeout=120, check=True)


class Table(HTMLParser):
    """The rows of the drawings' table, cell texts; the pictures' sources."""

    def __init__(self):
        super().__init__()
        self.rows, self.images, self.links = [], [], []
        self.cell = None
        self.in_table = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "table" and a.get("id") == "drawings":
            self.in_table = True
        elif self.in_table and tag == "tr":
            self.rows.append([])
        elif self.in_table and tag in ("td", "th"):
            self.cell = ""
        elif tag == "img":
            self.images.append((a.get("alt"), a.get("src", "")))
        for key in ("src", "href"):
            if key in a:
                self.links.append(a[key])

    def handle_endtag(self, tag):
        if tag == "table":
            self.in_table = False
        elif tag in ("td", "th") and self.cell is not None:
            self.rows[-1].append(self.cell.strip())
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def red_pixels(src):
    assert src.startswith("data:image/png;base64,"), src[:40]
    a = numpy.asarray(Image.open(io.BytesIO(base64.b64decode(src.split(",", 1)[1]))).convert("RGB")).astype(int)
    return int(((a[:, :, 0] > 200) & (a[:, :, 1] < 80) & (a[:, :, 2] < 80)).sum())


with tempfile.TemporaryDirectory() as d:
    good = os.path.join(d, "good.dxf")
    run("apply", "--program", "kivra", "-o", good)
    # The same drawing with findings: a layer of another colour, a layer the standard lacks.
    doc = ezdxf.readfile(good)
    first = next(l for l in doc.layers if l.dxf.name not in ("0", "Defpoints"))
    first.dxf.color = 200 if first.dxf.color != 200 else 201
    doc.layers.add("NOT-IN-STANDARD", color=1)
    doc.modelspace().add_circle((0, 0), 50, dxfattribs={"layer": "NOT-IN-STANDARD"})
    bad = os.path.join(d, "bad.dxf")
    doc.saveas(bad)
    broken = os.path.join(d, "broken.dxf")
    open(broken, "w").write("0\nSECTION\n")
    report = os.path.join(d, "report.html")
    p = run("check", good, bad, broken, "-p", "kivra", "--html", report, status=2)
    assert "broken.dxf" in p.stderr

    page = open(report, encoding="utf-8").read()
    # Self-contained: no address outside the page but its own anchors and inline pictures.
    t = Table()
    t.feed(page)
    assert all(l.startswith("#") or l.startswith("data:") for l in t.links), t.links
    assert not re.search(r"https?://", page.replace("http://www.w3.org", "")), "the page names the network"
    images = dict(t.images)
    assert red_pixels(images["model space of " + bad]) > 20, "the findings are not framed"
    assert red_pixels(images["model space of " + good]) == 0

    # In the browser, sorted by findings, most first, by the page's own script.
    dom = browser(d, "--dump-dom", "file://" + report + "?sort=2&desc=1").stdout
    t = Table()
    t.feed(dom)
    head, rows = t.rows[0], t.rows[1:]
    assert head[:3] == ["Drawing", "Verdict", "Findings"], head
    assert [r[0] for r in rows] == [bad, good, broken], rows
    assert [r[1] for r in rows] == ["does not conform", "conforms", "cannot be read"], rows
    counts = dict(zip(head, rows[0]))
    assert counts["Findings"] == "2" and counts["Unknown layers"] == "1" and counts["Layers differing"] == "1", rows[0]
    assert 'class="desc"' in dom
    shot = os.path.join(os.environ.get("PLOT_SHOTS", d), "check-report.png")
    os.makedirs(os.path.dirname(shot), exist_ok=True)
    browser(d, "--window-size=1200,1400", "--screenshot=" + shot, "file://" + report)
    img = Image.open(shot)
    assert img.size == (1200, 1400) and len(set(img.convert("L").getdata())) > 10
print("check --html: ok")
