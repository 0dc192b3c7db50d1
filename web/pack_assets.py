#!/usr/bin/env python3
"""Packs the asset tree for the page: one start pack (the start chain, menus and
what every level shares) and one pack per level, so the first screen needs only
the start pack. Each pack is NAME.bin (the files one after another); index.json
lists every pack's files as [path, offset, size] and its bytes.
Usage: pack_assets.py ASSETS_DIR PACKS_JSON OUT_DIR"""
import json
import os
import sys


def main():
    assets, table_path, out = sys.argv[1:4]
    table = json.load(open(table_path))["levels"]
    files = []
    for dirpath, dirnames, filenames in os.walk(assets):
        dirnames.sort()
        for name in sorted(filenames):
            full = os.path.join(dirpath, name)
            files.append(os.path.relpath(full, assets).replace(os.sep, "/"))

    def pack_of(path):
        for pack, prefixes in table.items():
            if any(path.startswith(p) for p in prefixes):
                return pack
        return "start"

    os.makedirs(out, exist_ok=True)
    members = {}
    for path in files:
        members.setdefault(pack_of(path), []).append(path)
    unused = [p for prefixes in table.values() for p in prefixes if not any(f.startswith(p) for f in files)]
    if unused:
        sys.exit(f"pack_assets: no asset under {unused}")
    index = {}
    for pack, paths in sorted(members.items()):
        entries, offset = [], 0
        with open(os.path.join(out, pack + ".bin.tmp"), "wb") as blob:
            for path in paths:
                data = open(os.path.join(assets, path), "rb").read()
                blob.write(data)
                entries.append([path, offset, len(data)])
                offset += len(data)
        os.replace(os.path.join(out, pack + ".bin.tmp"), os.path.join(out, pack + ".bin"))
        index[pack] = {"bytes": offset, "files": entries}
    tmp = os.path.join(out, "index.json.tmp")
    with open(tmp, "w") as f:
        json.dump(index, f, separators=(",", ":"))
    os.replace(tmp, os.path.join(out, "index.json"))
    for pack in sorted(index):
        print(f"{pack}: {len(index[pack]['files'])} files, {index[pack]['bytes']} bytes")


if __name__ == "__main__":
    main()
