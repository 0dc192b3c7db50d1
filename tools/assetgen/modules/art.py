"""Every picture whose source is an SVG file in art/, as art/manifest.tsv lists them."""

from assetlib import svgart


def build(out):
    svgart.build(out)
