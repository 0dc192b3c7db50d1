"""Layout files (".csb"): a node tree and a timeline, written as JSON in the
format of docs/layout-format.md.

Describe a layout with the helpers and hand it to `write`:

    root = node("root", size=(640, 960), children=[
        sprite("bg", "levelUpMenu/board.png", (320, 480), children=[...]),
    ])
    tl = timeline(anims=[anim("enter", 0, 30)],
                  tracks=[track("bg", "scale", [key(0, (0, 0), "backOut"), key(24, (1, 1))])])
    write(out, "scenes/levelUpMenu.csb", root, tl)

Output is deterministic: keys in a fixed order, numbers rounded to 4 decimals and
written as integers where they are whole.
"""

import json

EASES = {
    "linear", "step", "sineIn", "sineOut", "sineInOut", "quadIn", "quadOut", "quadInOut",
    "cubicIn", "cubicOut", "cubicInOut", "backIn", "backOut", "backInOut", "bounceIn",
    "bounceOut", "bounceInOut", "elasticIn", "elasticOut", "expoIn", "expoOut", "expoInOut",
}
PROPERTIES = {"position", "scale", "rotation", "opacity", "color", "visible", "picture"}
NODE_TYPES = {"node", "sprite", "particle", "widget", "bone"}
NODE_KEYS = ["type", "name", "pos", "anchor", "size", "scale", "rotation", "opacity", "color",
             "visible", "z", "picture", "rect", "plist", "autostart", "children"]


def _num(v):
    if isinstance(v, bool):
        return v
    if isinstance(v, int):
        return v
    v = round(float(v), 4)
    if v == int(v):
        return int(v)
    return v


def _clean(v):
    if isinstance(v, (list, tuple)):
        return [_clean(x) for x in v]
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return _num(v)
    return v


def node(name, pos=None, type="node", children=(), **props):
    n = {"type": type, "name": name}
    if pos is not None:
        n["pos"] = pos
    for k, v in props.items():
        if v is None:
            continue
        if k not in NODE_KEYS:
            raise KeyError(f"node {name}: unknown key {k}")
        n[k] = v
    if children:
        n["children"] = list(children)
    return n


def sprite(name, picture, pos=(0, 0), children=(), **props):
    return node(name, pos, type="sprite", picture=picture, children=children, **props)


def widget(name, picture, pos=(0, 0), children=(), **props):
    return node(name, pos, type="widget", picture=picture, children=children, **props)


def particle(name, plist, pos=(0, 0), autostart=False, **props):
    return node(name, pos, type="particle", plist=plist, autostart=autostart, **props)


def key(frame, value, ease="linear"):
    return {"frame": int(frame), "value": value, "ease": ease}


def track(node_name, prop, keys):
    return {"node": node_name, "property": prop, "keys": list(keys)}


def anim(name, frm, to):
    return {"name": name, "from": int(frm), "to": int(to)}


def timeline(anims, tracks, fps=60, duration=None):
    last = max([a["to"] for a in anims] + [k["frame"] for t in tracks for k in t["keys"]] + [0])
    return {"fps": fps, "duration": int(duration if duration is not None else last),
            "animations": list(anims), "tracks": list(tracks)}


# ------------------------------------------------------------------ checking
def walk(n, out=None):
    """Every node of a tree, depth first, the root first."""
    out = [] if out is None else out
    out.append(n)
    for c in n.get("children", ()):
        walk(c, out)
    return out


def find(root, name):
    """The first node of that name in a depth-first walk (the root included), or None."""
    for n in walk(root):
        if n["name"] == name:
            return n
    return None


def check_tracks_below(root, runs_on, tl, where):
    """A timeline run on the node `runs_on`: every track must find its node below it."""
    node = find(root, runs_on)
    if node is None:
        raise ValueError(f"{where}: runs on missing node {runs_on}")
    names = {n["name"] for n in walk(node)}
    for t in tl["tracks"]:
        if t["node"] not in names:
            raise ValueError(f"{where}: track for {t['node']}, not below {runs_on}")


def check(root, tl, where):
    """Structural checks; returns the pictures and plists the layout names."""
    names = []
    if root is not None:
        for n in walk(root):
            if n["type"] not in NODE_TYPES:
                raise ValueError(f"{where}: node {n['name']}: bad type {n['type']}")
            if n["type"] in ("sprite", "widget") and not n.get("picture"):
                raise ValueError(f"{where}: sprite {n['name']} has no picture")
            if n["type"] == "particle" and not n.get("plist"):
                raise ValueError(f"{where}: particle {n['name']} has no plist")
            for k in ("picture", "plist"):
                if n.get(k):
                    names.append(n[k])
    if tl is not None:
        node_names = {n["name"] for n in walk(root)} if root is not None else None
        seen = set()
        for a in tl["animations"]:
            if a["name"] in seen:
                raise ValueError(f"{where}: animation {a['name']} twice")
            seen.add(a["name"])
            if not 0 <= a["from"] <= a["to"] <= tl["duration"]:
                raise ValueError(f"{where}: animation {a['name']} range outside the timeline")
        for t in tl["tracks"]:
            if t["property"] not in PROPERTIES:
                raise ValueError(f"{where}: track {t['node']}: bad property {t['property']}")
            if node_names is not None and t["node"] not in node_names:
                raise ValueError(f"{where}: track for missing node {t['node']}")
            frames = [k["frame"] for k in t["keys"]]
            if frames != sorted(frames) or len(set(frames)) != len(frames):
                raise ValueError(f"{where}: track {t['node']}.{t['property']}: keys not sorted")
            for k in t["keys"]:
                if k["ease"] not in EASES:
                    raise ValueError(f"{where}: unknown ease {k['ease']}")
                if t["property"] == "picture":
                    names.append(k["value"])
    return names


# ------------------------------------------------------------------- writing
def _ordered_node(n):
    o = {}
    for k in NODE_KEYS:
        if k in n:
            v = n[k]
            if k == "children":
                v = [_ordered_node(c) for c in v]
            else:
                v = _clean(v)
            o[k] = v
    return o


def _ordered_timeline(tl):
    return {
        "fps": tl["fps"],
        "duration": tl["duration"],
        "animations": [{"name": a["name"], "from": a["from"], "to": a["to"]}
                       for a in tl["animations"]],
        "tracks": [{"node": t["node"], "property": t["property"],
                    "keys": [{"frame": k["frame"], "value": _clean(k["value"]),
                              "ease": k["ease"]} for k in t["keys"]]}
                   for t in tl["tracks"]],
    }


def _flat(v):
    """True for values written on one line: scalars, lists of scalars, and
    objects holding only such values (a timeline key, an animation)."""
    if isinstance(v, dict):
        return all(not isinstance(x, dict) and _flat(x) for x in v.values())
    if isinstance(v, list):
        return all(not isinstance(x, (dict, list)) for x in v)
    return True


def _dump(v, indent=0):
    pad = "  " * indent
    if _flat(v):
        if isinstance(v, dict):
            return "{" + ", ".join(json.dumps(k) + ": " + _dump(x) for k, x in v.items()) + "}"
        if isinstance(v, list):
            return "[" + ", ".join(json.dumps(x, ensure_ascii=False) for x in v) + "]"
        return json.dumps(v, ensure_ascii=False)
    inner = "  " * (indent + 1)
    if isinstance(v, dict):
        items = [inner + json.dumps(k) + ": " + _dump(x, indent + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + _dump(x, indent + 1) for x in v]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def layout_text(root, tl=None):
    doc = {"format": "petal-layout", "version": 1}
    if root is not None:
        doc["root"] = _ordered_node(root)
    if tl is not None:
        doc["timeline"] = _ordered_timeline(tl)
    text = _dump(doc) + "\n"
    json.loads(text)   # always valid JSON
    return text


def write(out, path, root, tl=None):
    for name in check(root, tl, path):
        out.require(name)
    return out.write_text(path, layout_text(root, tl))
