#!/usr/bin/env python3
"""Every source file of ours starts with its licence line.

  scripts/spdx.py          lists the files without one; exits 1 if any
  scripts/spdx.py --add    adds the line where it is missing
"""
import subprocess
import sys
from pathlib import Path

LINE = "SPDX-License-Identifier: MIT"
COMMENT = {
    ".cpp": "// {}", ".h": "// {}", ".qml": "// {}",
    ".txt": "# {}", ".cmake": "# {}", ".sh": "# {}", ".in": "# {}", ".py": "# {}",
    ".supp": "# {}", ".ui": "<!-- {} -->", ".svg": "<!-- {} -->",
}
# Files whose first lines a tool reads as they are.
FIRST_LINES_KEPT = ("#!", "<?xml", "@PACKAGE_INIT@")


def sources(root):
    names = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"],
                           cwd=root, capture_output=True, text=True, check=True).stdout.split()
    for name in names:
        path = root / name
        style = COMMENT.get(path.suffix)
        if name == ".ci/run":
            style = "# {}"
        if style and path.is_file():
            yield path, style


def add(path, style):
    lines = path.read_text(encoding="utf-8").splitlines(keepends=True)
    at = 1 if lines and lines[0].startswith(FIRST_LINES_KEPT) else 0
    lines.insert(at, style.format(LINE) + "\n")
    path.write_text("".join(lines), encoding="utf-8")


def main():
    root = Path(__file__).resolve().parent.parent
    missing = [(p, s) for p, s in sources(root) if LINE not in p.read_text(encoding="utf-8")[:400]]
    if "--add" in sys.argv:
        for path, style in missing:
            add(path, style)
        print(f"spdx: added to {len(missing)} files")
        return 0
    for path, _ in missing:
        print(f"{path.relative_to(root)}: no '{LINE}' line at the top")
    if not missing:
        print("spdx: every source file carries its licence line")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
