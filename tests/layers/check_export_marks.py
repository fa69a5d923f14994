#!/usr/bin/env python3
"""Every class and function a public header declares at namespace scope
carries KIVRA_EXPORT.

    check_export_marks.py SOURCE_TREE HEADER...

The libraries are built with hidden visibility, so an unmarked class of a
public header builds and passes every test of the build (the tests link the
libraries' objects) and fails only in a host, at link time. Declarations at
namespace scope start in the first column; members, bodies and continued
lines are indented. Templates, inline and constexpr functions need no mark,
nor what the window layer keeps in namespaces of its own.
"""
import re
import sys

PRIVATE_NAMESPACES = {"", "afxui", "activex", "markup", "detail"}
CLASS = re.compile(r"^(class|struct|union)\s+[A-Za-z_]\w*(\s+final)?\s*(:[^:]|\{|$)")
NO_MARK_NEEDED = re.compile(
    r"^(inline|constexpr|consteval|static|using|typedef|friend|namespace|enum|return|template)\b"
    r"|^extern \"C\"")


def findings(path, name):
    out = []
    namespaces = []
    previous = ""
    in_comment = False
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if in_comment:
            in_comment = "*/" not in line
            continue
        if line.startswith("/*"):
            in_comment = "*/" not in line
            continue
        m = re.match(r"^namespace\s*(\w*)\s*\{", line)
        if m:
            namespaces.append(m.group(1))
        elif re.match(r"^\}\s*//\s*namespace", line) and namespaces:
            namespaces.pop()
        elif any(n in PRIVATE_NAMESPACES for n in namespaces):
            pass
        elif previous.startswith("template") or "KIVRA_EXPORT" in line or NO_MARK_NEEDED.match(line):
            pass
        elif CLASS.match(line):
            out.append(f"{name}: {line}")
        elif re.match(r"^[A-Za-z_\[]", line) and "(" in line and re.search(r"[;,]$", line):
            out.append(f"{name}: {line}")
        elif line.startswith("extern "):
            out.append(f"{name}: {line}")
        previous = line
    return out


def main():
    tree, headers = sys.argv[1], sys.argv[2:]
    problems = [p for h in headers for p in findings(f"{tree}/{h}", h)]
    if problems:
        print(f"{len(problems)} declaration(s) of public headers without KIVRA_EXPORT:")
        print("\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
