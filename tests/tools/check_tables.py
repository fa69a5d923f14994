"""kivra-opt tables: the line type, lineweight and colour tables as a manager looks them up."""
import json
import subprocess
import sys

opt = sys.argv[1]
t = json.loads(subprocess.run([opt, "tables", "--json"], capture_output=True, text=True, check=True).stdout)
types = t["line_types"]
assert [lt["index"] for lt in types] == list(range(25))
assert types[8] == {"index": 8, "name": "CENTER", "page_name": "CENTER", "pattern": [1.25, -0.25, 0.25, -0.25]}
assert types[3]["name"] == "LDASHDOT" and types[3]["page_name"] == "Dash-Dot Line"
assert types[0]["pattern"] == [] and all(lt["pattern"] for lt in types[1:])
weights = t["lineweights"]
assert len(weights) == 24 and weights[0]["text"] == "Default" and weights[8]["text"] == "0.30 mm"
assert weights[23]["text"] == "2.11 mm"
colors = {c["index"]: c for c in t["colors"]}
assert sorted(colors) == list(range(-1, 256))
assert colors[-1]["name"] == "none" and colors[0]["name"] == "ByBlock" and colors[3] == {
    "index": 3, "name": "Green", "rgb": "#00FF00"}
assert colors[12]["name"] == "Color 12"
text = subprocess.run([opt, "tables"], capture_output=True, text=True, check=True).stdout
assert "  8  CENTER       CENTER             1.25, -0.25, 0.25, -0.25" in text, text
print("ok")
