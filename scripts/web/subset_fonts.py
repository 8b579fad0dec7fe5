#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can show, for the browser edition: every
character of the string table, printable ASCII (numbers, scores, typed stage names) and
every non-ASCII character written in the game's own sources. The cut fonts keep Debian's
file names and, in the CJK collection, the face order the game opens them by (0 Japanese,
1 Korean, 2 Simplified Chinese), so the font lookup is the same as on the desktop.

Usage: subset_fonts.py --strings FILE --sources DIR... --out DIR
Runs with Debian's Python (fonttools comes from python3-fonttools).
"""
import argparse
import json
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

LATIN = Path("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf")
CJK = Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
CJK_FACES = 3  # Japanese, Korean, Simplified Chinese: the faces the game opens
SOURCE_SUFFIXES = {".cpp", ".h"}


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_of(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_of(v)


def wanted_characters(strings_file, source_dirs):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    table = json.loads(Path(strings_file).read_text(encoding="utf-8"))
    for text in strings_of(table):
        chars.update(text)
    for folder in source_dirs:
        for path in sorted(Path(folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(c for c in text if ord(c) > 0x7F)
    return {c for c in chars if c.isprintable() or c == " "}


def subsetter(chars):
    options = subset.Options()
    # fonttools' default layout features are those HarfBuzz applies to horizontal text;
    # all of them ("*") would also keep vertical and alternate forms the game never shows.
    options.name_IDs = ["*"]
    options.notdef_outline = True
    s = subset.Subsetter(options=options)
    s.populate(unicodes=sorted(ord(c) for c in chars))
    return s


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--strings", required=True)
    parser.add_argument("--sources", nargs="*", default=[])
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    chars = wanted_characters(args.strings, args.sources)
    args.out.mkdir(parents=True, exist_ok=True)

    font = TTFont(LATIN)
    subsetter(chars).subset(font)
    font.save(args.out / LATIN.name)

    collection = TTCollection(CJK)
    faces = collection.fonts[:CJK_FACES]
    for face in faces:
        subsetter(chars).subset(face)
    out = TTCollection()
    out.fonts = faces
    out.save(args.out / CJK.name)

    sizes = ", ".join("%s %d KiB" % (p.name, p.stat().st_size // 1024)
                      for p in sorted(args.out.iterdir()))
    print("web fonts: %d characters; %s" % (len(chars), sizes))


if __name__ == "__main__":
    sys.exit(main())
