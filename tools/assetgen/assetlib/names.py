"""The asset names the game's C++ sources ask for.

Every string literal ending in an asset extension in app/, core/, screens/,
activities/ and promotion/ (comments left out) is a name the game loads, except the
files it writes itself at run time. Names the code builds from a number,
`numbered("expressions/", n, ".mp3")` or `"levelupNumebrs/" + std::to_string(n) +
".png"`, are families; tools/assetgen/names.tsv lists the numbers of each, and of the
families whose stem the code keeps in a table (a literal ending in "/").

names.tsv rows, tab-separated:

    numbered  STEM  TAIL  FIRST  LAST    STEM + N + TAIL for N = FIRST..LAST
    written   NAME                       a file the game writes, not an asset
"""

import os
import re

from assetlib import tables

SOURCE_FOLDERS = ("app", "core", "screens", "activities", "promotion")
TABLE = os.path.join(tables.ROOT, "tools", "assetgen", "names.tsv")
EXT = r"\.(?:png|mp3|csb|plist|json)"
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ARG = r"(?:[^(),]|\((?:[^()]|\([^()]*\))*\))*"     # one call argument, two levels of brackets
NUMBERED = re.compile(r'numbered\(\s*"([^"\n]*)"\s*,' + ARG + r',\s*"([^"\n]*' + EXT + r')"\s*\)')
CONCAT = re.compile(r'"([^"\n]*)"\s*\+\s*std::to_string\(' + ARG + r'\)\s*\+\s*"([^"\n]*' + EXT + r')"')


def without_comments(text):
    """C++ text with its comments blanked (newlines kept, so lines still count)."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Scan:
    def __init__(self):
        self.literals = {}     # every string literal -> where it is first
        self.families = {}     # (stem, tail) -> where


def scan(root=tables.ROOT, folders=SOURCE_FOLDERS):
    found = Scan()
    for folder in folders:
        for d, _, files in sorted(os.walk(os.path.join(root, folder))):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(d, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8") as f:
                    text = without_comments(f.read())

                def where(pos):
                    return f"{rel}:{text.count(chr(10), 0, pos) + 1}"
                for m in LITERAL.finditer(text):
                    found.literals.setdefault(m.group(1), where(m.start()))
                for pattern in (NUMBERED, CONCAT):
                    for m in pattern.finditer(text):
                        found.families.setdefault((m.group(1), m.group(2)), where(m.start()))
    return found


def read(path=TABLE):
    """(numbered rows as (stem, tail, first, last, where), written names)."""
    numbered, written = [], set()
    for n, cells in tables.rows(path):
        where = f"{path}:{n}"
        if cells[0] == "numbered" and len(cells) == 5 and cells[3].isdigit() and cells[4].isdigit() \
                and int(cells[3]) <= int(cells[4]) and re.search(EXT + "$", cells[2]):
            numbered.append((cells[1], cells[2], int(cells[3]), int(cells[4]), where))
        elif cells[0] == "written" and len(cells) == 2:
            written.add(cells[1])
        else:
            raise ValueError(f"{where}: expected 'numbered STEM TAIL FIRST LAST' (TAIL ending in an asset "
                             "extension, FIRST <= LAST) or 'written NAME'")
    return numbered, written


def wanted(found, numbered, written):
    """{asset name: where the game asks for it}; raises ValueError naming what the
    table and the code disagree on."""
    errors, names = [], {}
    listed = {(stem, tail) for stem, tail, _, _, _ in numbered}
    tails = {tail for _, tail in found.families}
    for (stem, tail), where in sorted(found.families.items()):
        if (stem, tail) not in listed:
            errors.append(f"{where}: builds {stem}<N>{tail}; list its numbers in names.tsv")
    for stem, tail, first, last, where in numbered:
        if (stem, tail) not in found.families and stem not in found.literals:
            errors.append(f"{where}: no source builds {stem}<N>{tail}")
        for k in range(first, last + 1):
            names.setdefault(f"{stem}{k}{tail}", found.families.get((stem, tail), where))
    for name in sorted(written):
        if name not in found.literals:
            errors.append(f"{TABLE}: written {name}: no source names it")
    for name, where in found.literals.items():
        if re.search(EXT + "$", name) and name not in written and name not in tails:
            names.setdefault(name, where)
    if errors:
        raise ValueError("\n".join(errors))
    return names


def require(out):
    """Asks `out` for every name the game's sources use."""
    numbered, written = read()
    for name, where in sorted(wanted(scan(), numbered, written).items()):
        out.origin = where
        out.require(name)
