#!/usr/bin/env bash
# The browser build's tests, after `bash scripts/web.sh build`: every command-line
# and playthrough check on the wasm build under node, a seeded trace alike natively
# and in wasm, the transfer rules alike in both, and the page in Debian's Chromium driven by playwright-core (from npm,
# kept in the web build's cache; it downloads no browser).
# Usage: tests/web/run.sh <source-dir> <native velvet-rose>
set -euo pipefail
src="$1"
native="$2"
web="$src/build-web"
cache="${VR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velvet-rose-web}"
playwright="$cache/npm"
if [ ! -f "$playwright/node_modules/playwright-core/package.json" ]; then
  mkdir -p "$playwright"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$playwright" --no-audit --no-fund --silent \
    playwright-core@1.57.0
fi
bash "$src/tests/web/node_checks.sh" "$web/node/velvet-rose" "$src"
bash "$src/tests/web/same_trace.sh" "$native" "$web/node/velvet-rose" "$src"
bash "$src/tests/web/transfer_rules.sh" "$native" "$web/node/velvet-rose"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
NODE_PATH="$playwright/node_modules" node "$src/tests/web/browser_test.mjs" "$src" "$web" "$out"
