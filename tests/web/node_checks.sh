#!/usr/bin/env bash
# Every command-line and playthrough check of tests/cli, run on the wasm build under
# node exactly as on the native binary. Left out: install.sh (the native install
# tree), window_fit.sh and record_replay.sh (a real window under X), and
# docs_match.sh (the documents against the native binary's --help).
# Usage: node_checks.sh <build-web/node/velvet-rose> <source-dir>
set -u
bin="$1"
src="$2"
passed=0
failed=0
for check in "$src"/tests/cli/*.sh; do
  name="$(basename "$check" .sh)"
  case "$name" in install | window_fit | record_replay | docs_match) continue ;; esac
  if out="$(bash "$check" "$bin" "$src" 2>&1)"; then
    passed=$((passed + 1))
    echo "wasm $name: ok"
  else
    failed=$((failed + 1))
    echo "wasm $name: FAILED"
    echo "$out" | tail -20
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
