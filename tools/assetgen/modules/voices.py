"""Every character's spoken line, from the table voices/lines.tsv."""

from assetlib import voices


def build(out):
    voices.build(out)
