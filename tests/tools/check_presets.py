"""kivra-opt presets, new --preset and show --preset against the preset table of the tests."""
import csv
import json
import os
import subprocess
import sys
import tempfile

opt, table = sys.argv[1], sys.argv[2]


def run(*args, status=0):
    p = subprocess.run([opt, *args], capture_output=True, text=True)
    assert p.returncode == status, (args, p.returncode, p.stderr)
    return p


rows = {}
with open(table, encoding="utf-8") as f:
    for r in csv.reader((line for line in f if not line.startswith("#")), delimiter="\t"):
        rows.setdefault(r[0].lower(), []).append(r)


def same_rows(layers, expected, what):
    assert len(layers) == len(expected), (what, len(layers), len(expected))
    for i, (got, want) in enumerate(zip(layers, expected)):
        assert int(want[1]) == i
        assert [got["m_sName"], got["m_sType"], got["m_sFontStyle"], got["m_nTextColor"], got["m_nLineColor"],
                got["m_nLineType"], got["m_dTextHeight"], got["m_dWidthFactor"]] == [
            want[2], want[3], want[4], int(want[5]), int(want[6]), int(want[7]), float(want[8]), float(want[9])], \
            (what, i, got, want)
        assert got["m_nIndex"] == i and got["m_nLineWeight"] == 0 and got["m_bShow"], (what, i)


listed = {p["name"]: p for p in json.loads(run("presets", "--json").stdout)}
assert list(listed) == ["h30", "h40", "japan", "rail", "zelpo", "oskavel", "shop"], listed
assert "h30" in run("presets").stdout

with tempfile.TemporaryDirectory() as d:
    for name in listed:
        program = "quillmore" if name == "shop" else "zelpo"
        path = os.path.join(d, name + ".opt")
        run("new", "--program", program, "--preset", name, "-o", path)
        dumped = json.loads(run("dump", path, "--program", program, "--json").stdout)
        shown = json.loads(run("show", "--program", program, "--preset", name, "--json").stdout)
        plain = json.loads(run("show", "--program", program, "--json").stdout)
        shown["m_bLoaded"] = True
        assert dumped == shown, name
        if name == "shop":
            assert dumped["m_lstLayer"] == []
            for key in ("m_lstLayerGen", "m_lstLayerAss", "m_lstLayerSin"):
                same_rows(dumped[key], rows["shop"], key)
                assert listed[name]["lists"][key] == 22
        else:
            same_rows(dumped["m_lstLayer"], rows[name], name)
            assert listed[name]["rows"] == len(rows[name]), name
        # Every preset but the Oskavel and shop lists sets the line type scale.
        if name in ("oskavel", "shop"):
            assert dumped["m_dLTScale"] == plain["m_dLTScale"] and listed[name]["m_dLTScale"] is None, name
        else:
            assert dumped["m_dLTScale"] == 5.5 and listed[name]["m_dLTScale"] == 5.5, name
        # Nothing else of the store changes.
        for key in plain:
            if key not in ("m_lstLayer", "m_lstLayerGen", "m_lstLayerAss", "m_lstLayerSin", "m_dLTScale"):
                assert shown[key] == plain[key] or key == "m_bLoaded", (name, key)

    # The Rail operation gives an Oskavel store the Oskavel list, as the layer page's button does.
    oskavel_rail = json.loads(run("show", "--program", "oskavel", "--preset", "rail", "--json").stdout)
    same_rows(oskavel_rail["m_lstLayer"], rows["oskavel"], "rail on oskavel")

    run("new", "--program", "kivra", "--preset", "shop", "-o", os.path.join(d, "never.opt"), status=2)
    run("show", "--program", "kivra", "--preset", "h50", status=2)
    assert not os.path.exists(os.path.join(d, "never.opt"))
print("ok")
