"""kivra-opt's command line: the list of commands, a command's own help and the errors, whether the
command is named first (kivra-opt then builds that command alone) or not."""
import subprocess
import sys

opt = sys.argv[1]
COMMANDS = ["show", "presets", "tables", "new", "dump", "apply", "convert", "settings", "check", "lint",
            "migrate", "fix", "plot", "diff", "ctb", "sheet"]


def run(*args):
    r = subprocess.run([opt, *args], capture_output=True, text=True)
    return r.returncode, r.stdout, r.stderr


def listed(text, section):
    """The names a help text lists under "Subcommands:" (or "Options:")."""
    lines = text.split(section + ":\n", 1)[1].split("\n\n", 1)[0].splitlines()
    return [line.split()[0] for line in lines if line.strip()]


# The whole list, in its order, whenever no command leads the line.
for args in (["--help"], ["-h"], ["nope", "--help"]):
    status, out, err = run(*args)
    assert status == 0 and err == "", (args, status, err)
    assert out.startswith("kivra-opt: show, create, inspect and apply"), (args, out)
    assert listed(out, "Subcommands") == COMMANDS, (args, out)

# A command's own help, wherever the flag stands.
for args in (["show", "--help"], ["--help", "show"], ["show", "--program", "zelpo", "-h"]):
    status, out, err = run(*args)
    assert status == 0 and err == "", (args, status, err)
    assert out.startswith("Print an option store: a new one, a preset's or a file's\nUsage: "), (args, out)
    assert " show [OPTIONS]\n" in out and "Subcommands:" not in out, (args, out)
    assert listed(out, "Options") == ["-h,--help", "-p,--program", "--preset", "-f,--file", "--json"], (args, out)
status, out, _ = run("settings", "--help")
assert status == 0 and listed(out, "Subcommands") == ["get", "set", "list"], out
status, out, _ = run("ctb", "export", "--help")
assert status == 0 and out.startswith("Write the pen table as a .ctb"), out

# Errors: (arguments, status, message).
ERRORS = [
    ([], 2, "A subcommand is required"),
    (["shw"], 2, 'unknown command "shw" (kivra-opt --help lists the commands)'),
    (["SHOW", "--program", "zelpo"], 2, 'unknown command "SHOW" (kivra-opt --help lists the commands)'),
    (["\x1b[2Jx"], 2, 'unknown command "\\u001b[2Jx" (kivra-opt --help lists the commands)'),
    (["new"], 2, "--output is required"),
    (["--program", "zelpo", "new"], 2, "--output is required"),
    (["show", "--program", "zelpo", "dump"], 2, "The following argument was not expected: dump"),
    (["presets", "extra"], 2, "The following argument was not expected: extra"),
    (["ctb", "nope"], 2, "A subcommand is required"),
    (["settings", "nope"], 2, "The following argument was not expected: nope"),
]
for args, expected_status, message in ERRORS:
    status, out, err = run(*args)
    assert (status, out, err) == (expected_status, "", f"kivra-opt: {message}\n"), (args, status, out, err)
print("ok")
