#!/usr/bin/python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/:
the game's own layout and particle files, the promotion feeds the tests serve
plus hostile ones, and the host messages of the catalogue plus malformed ones.
Each seed is named by a hash of its bytes, so running it again adds nothing new.
Usage: fuzz/seed_corpus.py
"""
import hashlib
import os
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
sys.path.insert(0, str(ROOT / "tests" / "fixtures"))
import promo_server  # noqa: E402  (the feeds the promotion tests serve)


def write(target, data):
    if isinstance(data, str):
        data = data.encode()
    limit = max_len(target)
    if limit is not None and len(data) > limit:
        return
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)


def max_len(target):
    """The -max_len of fuzz/<target>.options: longer seeds would be cut short, so are left out."""
    options = ROOT / "fuzz" / (target + ".options")
    if options.exists():
        for line in options.read_text().splitlines():
            if line.startswith("-max_len="):
                return int(line.split("=", 1)[1])
    return None


def asset_files(suffix):
    return sorted(p for p in (ROOT / "assets").rglob("*" + suffix) if p.is_file())


def layouts():
    for p in asset_files(".csb"):
        write("layout_fuzz", p.read_bytes())
    hostile = [
        "",
        "{}",
        '{"format":"other","root":{"type":"node"}}',
        '{"root":{"type":"sprite","picture":"a.png","rect":[-5,-5,100000,3],"scale":1e308}}',
        '{"root":{"type":"sprite","picture":"/etc/passwd"}}',
        '{"root":{"children":[' * 80 + "{}" + "]}" * 80 + "}",
        '{"root":{"name":"n"},"timeline":{"fps":1000,"duration":1000000,'
        '"animations":[{"name":"a","from":1000000,"to":0}],'
        '"tracks":[{"node":"n","property":"position","keys":[{"frame":0,"value":[0,0],"ease":"elasticOut",'
        '"period":0},{"frame":1000000,"value":[1e7,-1e7]}]}]}}',
        '{"root":{"name":"n"},"timeline":{"tracks":[{"node":"n","property":"picture",'
        '"keys":[{"frame":0,"value":"a.png"},{"frame":1,"value":"missing.png"}]}]}}',
    ]
    for text in hostile:
        write("layout_fuzz", text)


def particles():
    seen = set()
    for p in asset_files(".plist"):
        data = p.read_bytes()
        if data not in seen:
            seen.add(data)
            write("particles_fuzz", data)
    write("particles_fuzz", "")
    write("particles_fuzz", '<?xml version="1.0"?><plist><dict><key>maxParticles</key><real>1e30</real>'
                            "<key>duration</key><real>-1</real><key>particleLifespan</key><real>nan</real>"
                            "</dict></plist>")


def feeds():
    base = "http://127.0.0.1:8000"
    for name in sorted(promo_server.SWITCHES) + ["noimages", "notpicture", "badscheme", "thumbfails",
                                                  "thumbfailsfirst", "thumbfailssecond", "nonnumeric",
                                                  "oversized", "garbage", "missing", "credentials",
                                                  "served-svg.png"]:
        for answer in promo_server.scenario_feeds(name, base) or ():
            if answer:
                write("feeds_fuzz", answer[1])
    hostile = [
        "",
        promo_server.exit_feed("http://user:secret@127.0.0.1:8000/pictures/exit.png"),
        promo_server.exit_feed("HTTPS://127.0.0.1:8000/pictures/exit.png"),
        promo_server.exit_feed("http://127.0.0.1:8000/a b\x01.png"),
        promo_server.portrait_feed("on", "on", "http://127.0.0.1/\xff\xfe.png", "data:image/png;base64,AA",
                                   use_case="99999999999", load="-2147483649", show="0x10"),
        b"|f=\xc3\x28\xe2\x82|f=\xed\xa0\x80|f=\xf4\x90\x80\x80",
        "<ids>" + ",".join("a" * 300 for _ in range(8)) + "</ids><img></img>",
    ]
    for text in hostile:
        write("feeds_fuzz", text)


def host_messages():
    def msg(name, params=None):
        text = '{"calling_method_name":"%s"' % name
        return text + (',"calling_method_params":%s}' % params if params is not None else "}")

    for text in [
        msg("returnFromAD"),
        msg("onCloseReturn"),
        msg("returnFromBanner", '{"bundleid":"90"}'),
        msg("returnFromBanner", '{"bundleid":"tall"}'),
        msg("returnFromBanner", '{"bundleid":"99999999999999999999"}'),
        msg("returnFromBanner", '{"bundleid":7}'),
        msg("onCloseReturn", '{"a":[1,{"b":null}],"c":"\\u00e9"}'),
        msg("noSuchCallback"),
        '{"calling_method_name":7}',
        '{"calling_method_name":"returnFromAD","calling_method_name":"onCloseReturn"}',
        '["returnFromAD"]',
        '{"calling_method_name":"returnFromAD"',
        '{"calling_method_name":"return\\u0000FromAD"}',
        "",
    ]:
        write("host_messages_fuzz", text)


if __name__ == "__main__":
    layouts()
    particles()
    feeds()
    host_messages()
    for target in sorted(os.listdir(CORPUS)):
        print(target, len(os.listdir(CORPUS / target)))
