#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The code a tutorial prints is the code its example folder builds.

  scripts/check-tutorial-code.py PAGE.md

Every code block right after a line "`examples/FOLDER/FILE`:" must equal
that file, and every file of the folders named must be printed, so that a
reader who types the page in builds the program the test command builds.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NAMED = re.compile(r"^`(examples/[^`]+)`:$")


def printed_files(page):
    lines = page.read_text(encoding="utf-8").splitlines(keepends=True)
    files, i = {}, 0
    while i < len(lines):
        named = NAMED.match(lines[i].strip())
        i += 1
        if not named:
            continue
        while i < len(lines) and not lines[i].strip():
            i += 1
        if i == len(lines) or not lines[i].startswith("```"):
            files[named.group(1)] = None
            continue
        start = i = i + 1
        while i < len(lines) and lines[i].rstrip("\n") != "```":
            i += 1
        files[named.group(1)] = "".join(lines[start:i])
    return files


def main():
    page = Path(sys.argv[1])
    files = printed_files(page)
    faults = []
    for name, code in files.items():
        path = ROOT / name
        if code is None:
            faults.append(f"{name}: named without a code block after it")
        elif not path.is_file():
            faults.append(f"{name}: printed but not in the source tree")
        elif path.read_text(encoding="utf-8") != code:
            faults.append(f"{name}: the page's code differs from the file")
    for folder in sorted({str(Path(name).parent) for name in files}):
        for path in sorted((ROOT / folder).iterdir()):
            name = str(path.relative_to(ROOT))
            if path.is_file() and name not in files:
                faults.append(f"{name}: in the folder but not printed")
    for fault in faults:
        print(f"{page.name}: {fault}")
    if not files:
        print(f"{page.name}: no printed files found")
        return 1
    if not faults:
        print(f"{page.name}: {len(files)} files printed as they are")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
