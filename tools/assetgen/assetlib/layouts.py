"""Layouts (".csb", JSON in the format of docs/layout-format.md) and particle
definitions (".plist") are edited as files in layouts/, which mirrors the asset
tree: layouts/scenes/levelUpMenu.csb becomes assets/scenes/levelUpMenu.csb.

`assemble` checks each file and copies it byte for byte. A file that does not
parse, or that the game would read differently from what its author meant (an
unknown node type, property or ease, keys out of order, a track for a node the
layout lacks), stops the build; every picture, layout and texture a file names
must resolve under the game's lookup rule once everything is generated.

layouts/aliases.tsv lists copies the game reaches under a second name, one per
row: the copy, then the file it copies (both asset paths).
"""

import json
import os
import plistlib
import xml.parsers.expat

from assetlib import tables

SOURCE = os.path.join(tables.ROOT, "layouts")
ALIASES = "aliases.tsv"

EASES = {
    "linear", "step", "sineIn", "sineOut", "sineInOut", "quadIn", "quadOut", "quadInOut",
    "cubicIn", "cubicOut", "cubicInOut", "backIn", "backOut", "backInOut", "bounceIn",
    "bounceOut", "bounceInOut", "elasticIn", "elasticOut", "expoIn", "expoOut", "expoInOut",
}
PROPERTIES = {"position", "scale", "rotation", "opacity", "color", "visible", "picture"}
NODE_TYPES = {"node", "sprite", "particle", "widget", "bone"}
NODE_KEYS = {"type", "name", "pos", "anchor", "size", "scale", "rotation", "opacity", "color",
             "visible", "z", "picture", "rect", "plist", "autostart", "children"}

PARTICLE_KEYS = {
    "maxParticles", "duration", "emitterType", "particleLifespan", "particleLifespanVariance",
    "speed", "speedVariance", "angle", "angleVariance", "gravityx", "gravityy",
    "sourcePositionVariancex", "sourcePositionVariancey",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
    "maxRadius", "maxRadiusVariance", "minRadius", "rotatePerSecond", "rotatePerSecondVariance",
    "blendAdditive", "textureFileName",
} | {f"{when}Color{var}{c}" for when in ("start", "finish") for var in ("", "Variance")
     for c in ("Red", "Green", "Blue", "Alpha")}


class LayoutError(ValueError):
    pass


def walk(node):
    """Every node of a tree, depth first, the root first."""
    yield node
    for child in node.get("children", ()):
        yield from walk(child)


def layout_names(doc, where):
    """Checks a parsed layout; returns the asset names it refers to."""
    if not isinstance(doc, dict) or doc.get("format") != "petal-layout":
        raise LayoutError(f"{where}: not a layout (\"format\": \"petal-layout\" missing)")
    names = []
    node_names = None
    root = doc.get("root")
    if root is not None:
        node_names = set()
        for n in walk(root):
            name = n.get("name", "")
            unknown = set(n) - NODE_KEYS
            if unknown:
                raise LayoutError(f"{where}: node {name}: unknown key {sorted(unknown)[0]}")
            kind = n.get("type", "node")
            if kind not in NODE_TYPES:
                raise LayoutError(f"{where}: node {name}: bad type {kind}")
            if kind in ("sprite", "widget") and not n.get("picture"):
                raise LayoutError(f"{where}: sprite {name} has no picture")
            if kind == "particle" and not n.get("plist"):
                raise LayoutError(f"{where}: particle {name} has no plist")
            names += [n[k] for k in ("picture", "plist") if n.get(k)]
            node_names.add(name)
    tl = doc.get("timeline")
    if tl is not None:
        seen = set()
        for a in tl.get("animations", ()):
            if a["name"] in seen:
                raise LayoutError(f"{where}: animation {a['name']} twice")
            seen.add(a["name"])
            if not 0 <= a["from"] <= a["to"] <= tl["duration"]:
                raise LayoutError(f"{where}: animation {a['name']} range outside the timeline")
        for t in tl.get("tracks", ()):
            what = f"{where}: track {t['node']}.{t['property']}"
            if t["property"] not in PROPERTIES:
                raise LayoutError(f"{what}: unknown property")
            if node_names is not None and t["node"] not in node_names:
                raise LayoutError(f"{what}: no node of that name")
            frames = [k["frame"] for k in t["keys"]]
            if frames != sorted(frames) or len(set(frames)) != len(frames):
                raise LayoutError(f"{what}: keys not in frame order")
            for k in t["keys"]:
                if k["ease"] not in EASES:
                    raise LayoutError(f"{what}: unknown ease {k['ease']}")
                if t["property"] == "picture":
                    names.append(k["value"])
    return names


def particle_names(definition, where):
    """Checks a parsed particle definition; returns the texture it names."""
    if not isinstance(definition, dict):
        raise LayoutError(f"{where}: not a particle definition (no top-level dict)")
    unknown = set(definition) - PARTICLE_KEYS
    if unknown:
        raise LayoutError(f"{where}: unknown key {sorted(unknown)[0]}")
    for key, value in definition.items():
        if key != "textureFileName" and (isinstance(value, bool) or not isinstance(value, (int, float))):
            raise LayoutError(f"{where}: {key} is not a number")
    texture = definition.get("textureFileName")
    if not texture:
        raise LayoutError(f"{where}: no textureFileName")
    return [texture]


def parse(path, where):
    """The parsed layout or particle file at `path`."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        if path.endswith(".csb"):
            return json.loads(data.decode("utf-8"))
        return plistlib.loads(data, fmt=plistlib.FMT_XML)
    except (ValueError, plistlib.InvalidFileException, xml.parsers.expat.ExpatError) as e:
        # json, plistlib and UTF-8 errors name the line
        raise LayoutError(f"{where}: {type(e).__name__}: {e}") from e


def names(doc, where):
    """The asset names a parsed file refers to, after checking it."""
    try:
        return layout_names(doc, where) if where.endswith(".csb") else particle_names(doc, where)
    except (KeyError, TypeError, AttributeError) as e:
        # a missing or mistyped key
        raise LayoutError(f"{where}: {type(e).__name__}: {e}") from e


def check_timelines_run_somewhere(docs):
    """A timeline-only file is run on a node of another layout: some layout must have
    a node with every node its tracks name below it."""
    subtrees = [{m.get("name", "") for m in walk(n)}
                for doc in docs.values() if doc.get("root") for n in walk(doc["root"])]
    for where, doc in docs.items():
        if doc.get("root") is not None or not doc.get("timeline"):
            continue
        wanted = {t["node"] for t in doc["timeline"].get("tracks", ())}
        if wanted and not any(wanted <= below for below in subtrees):
            raise LayoutError(f"{where}: no layout has a node with all of {', '.join(sorted(wanted))} below it")


def sources(source=SOURCE):
    """The layout and particle files under `source`, as asset paths."""
    found = []
    for d, _, files in os.walk(source):
        for n in files:
            rel = os.path.relpath(os.path.join(d, n), source).replace(os.sep, "/")
            if rel == ALIASES:
                continue
            if not rel.endswith((".csb", ".plist")):
                raise LayoutError(f"layouts/{rel}: neither a layout (.csb) nor a particle file (.plist)")
            found.append(rel)
    return sorted(found)


def assemble(out, source=SOURCE):
    layouts = {}
    for rel in sources(source):
        full, where = os.path.join(source, rel), "layouts/" + rel
        doc = parse(full, where)
        for name in names(doc, where):
            out.require(name)
        if rel.endswith(".csb"):
            layouts[where] = doc
        with open(full, "rb") as f:
            out.write_bytes(rel, f.read())
    check_timelines_run_somewhere(layouts)
    aliases = os.path.join(source, ALIASES)
    if os.path.exists(aliases):
        for n, cells in tables.rows(aliases):
            if len(cells) != 2 or cells[1] not in out.files:
                raise LayoutError(f"layouts/{ALIASES}:{n}: expected a copy and the layout or particle file it copies")
            out.alias(cells[0], cells[1])
