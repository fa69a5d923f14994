"""--program, --preset and --file name a standard the same way for every command that reads one:
a file first (a JSON file names its type), else a new store of --program (default kivra), then
--preset for the layer rows; the same errors and exit status 2 everywhere."""
import json
import os
import subprocess
import sys
import tempfile

opt = sys.argv[1]


def run(*args, status=(0,)):
    p = subprocess.run([opt, *args], capture_output=True, text=True)
    assert p.returncode in status, (args, p.returncode, p.stdout, p.stderr)
    return p


def shown(*args):
    return json.loads(run("show", "--json", *args).stdout)


with tempfile.TemporaryDirectory() as d:
    def path(name):
        return os.path.join(d, name)

    zelpo = shown("-p", "zelpo")
    zelpo["m_dDimExo"] = 77.5  # a value only the file has
    with open(path("zelpo.json"), "w", encoding="utf-8") as f:
        json.dump(zelpo, f, ensure_ascii=False)
    run("new", "-p", "zelpo", "-o", path("zelpo.opt"))
    h30_rows = shown("-p", "zelpo", "--preset", "h30")["m_lstLayer"]

    # What each combination makes, by show and by new (its option file read back).
    cases = [
        ([], 0, shown("-p", "kivra")["m_lstLayer"], None),
        (["-p", "zelpo"], 1, zelpo["m_lstLayer"], None),
        (["-f", path("zelpo.json")], 1, zelpo["m_lstLayer"], 77.5),
        (["-f", path("zelpo.opt"), "-p", "zelpo"], 1, zelpo["m_lstLayer"], None),
        (["-f", path("zelpo.json"), "--preset", "h30"], 1, h30_rows, 77.5),
        (["--preset", "h30", "-p", "1"], 1, h30_rows, None),
    ]
    for args, program, rows, exo in cases:
        s = shown(*args)
        assert s["m_nDrwOption"] == program and s["m_lstLayer"] == rows, args
        if exo is not None:
            assert s["m_dDimExo"] == exo, args
        run("new", *args, "-o", path("made.opt"))
        back = json.loads(run("dump", path("made.opt"), "-p", str(program), "--json").stdout)
        assert back["m_lstLayer"] == rows, args

    # A JSON file names its type; a different --program is said and not used.
    p = run("show", "--json", "-f", path("zelpo.json"), "-p", "kivra")
    assert json.loads(p.stdout)["m_nDrwOption"] == 1
    assert p.stderr == f"kivra-opt: warning: {path('zelpo.json')} is a standard of program type zelpo; " \
                       "--program kivra is not used\n", p.stderr

    # Every command that reads a standard takes all three, in any combination.
    run("apply", "-p", "zelpo", "-o", path("drawing.dxf"))
    run("ctb", "export", "-o", path("pens.ctb"))
    commands = {
        "show": [],
        "new": ["-o", path("x.opt")],
        "apply": ["-o", path("x.dxf")],
        "sheet": ["-o", path("x.svg")],
        "ctb export": ["-o", path("x.ctb")],
        "ctb import": [path("pens.ctb"), "-o", path("x.json")],
        "check": [path("drawing.dxf")],
        "migrate": [path("drawing.dxf"), "--dry-run"],
    }
    for command, extra in commands.items():
        found = (0, 1) if command in ("check", "migrate") else (0,)
        for args in (["-f", path("zelpo.json"), "--preset", "h30"], ["-p", "zelpo", "--preset", "zelpo"],
                     ["-f", path("zelpo.opt"), "-p", "1"]):
            run(*command.split(), *extra, *args, status=found)

        # The same refusals, the same words, exit status 2, and nothing written.
        missing = path("missing.json")
        for args, message in [
                (["-p", "9"], 'unknown program type "9" (use 0-5 or kivra, zelpo, japan, tarnova, quillmore, oskavel)'),
                (["--preset", "nope"], 'unknown preset "nope" (use h30, h40, japan, rail, zelpo, oskavel, shop)'),
                (["--preset", "shop", "-p", "kivra"], 'preset "shop" is for program type quillmore, not kivra'),
                (["-f", missing], f"{missing}: file not found (No such file or directory)"),
                (["-f", path("drawing.dxf")], None)]:
            before = set(os.listdir(d))
            p = run(*command.split(), *extra, *args, status=(2,))
            lines = p.stderr.splitlines()
            assert len(lines) == 1 and lines[0].startswith("kivra-opt: "), (command, args, p.stderr)
            if message:
                assert lines[0] == "kivra-opt: " + message, (command, args, p.stderr)
            assert set(os.listdir(d)) == before, (command, args)
print("ok")
