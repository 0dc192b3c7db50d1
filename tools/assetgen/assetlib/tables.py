"""The tab-separated tables the generator reads (art/manifest.tsv, voices/lines.tsv,
layouts/aliases.tsv, ...): one row per line, blank lines and lines starting with #
skipped. Readers report a malformed row as "file:line: what was expected"."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))


def rows(path):
    """(line number, cells) of each row of the table at `path`."""
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            raw = raw.rstrip("\n")
            if raw and not raw.startswith("#"):
                yield n, raw.split("\t")
