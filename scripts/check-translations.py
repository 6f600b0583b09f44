#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every string of the programs is translated in every catalogue.

  scripts/check-translations.py LUPDATE

Runs lupdate over the sources into a copy of each .ts in translations/, so a
string added to the code and not yet translated shows up as unfinished, and
lists the strings that are unfinished or empty. Exits 1 if there are any. To
bring the catalogues up to date: cmake --build build --target update_translations,
then translate what it marks unfinished (Qt Linguist, or by hand).
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Each catalogue and the folders its strings come from (as the CMake files
# give them to qt_add_translations).
CATALOGUES = {
    "hexmap": ["hexmap/src", "hexmap/include"],
    "hexmap-editor": ["editor"],
    "hexmap-render": ["render"],
}


def untranslated(ts):
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type")
            if kind in ("vanished", "obsolete"):
                continue
            forms = [form.text for form in translation.iter("numerusform")] \
                if message.get("numerus") == "yes" else [translation.text]
            if kind == "unfinished" or not all(form and form.strip() for form in forms):
                yield name, message.findtext("source")


def main():
    lupdate = sys.argv[1] if len(sys.argv) > 1 else "lupdate"
    catalogues = sorted((ROOT / "translations").glob("*_*.ts"))
    if not catalogues:
        print("check-translations: no catalogues in translations/")
        return 1
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        for ts in catalogues:
            program = ts.stem.rsplit("_", 1)[0]
            folders = CATALOGUES.get(program)
            if folders is None:
                print(f"{ts.name}: no sources known for '{program}'")
                failures += 1
                continue
            copy = Path(scratch) / ts.name
            shutil.copy(ts, copy)
            subprocess.run([lupdate, "-silent", "-locations", "none", "-extensions", "cpp,h",
                            *[str(ROOT / folder) for folder in folders], "-ts", str(copy)],
                           check=True, capture_output=True)
            missing = list(untranslated(copy))
            for context, source in missing:
                print(f"{ts.name}: not translated in {context}: {source!r}")
            failures += len(missing)
    if failures:
        print(f"check-translations: {failures} strings to translate "
              "(cmake --build build --target update_translations, then translate them)")
        return 1
    print(f"check-translations: {len(catalogues)} catalogues complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
