#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures
# and builds. Usage: scripts/setup.sh [BUILD_DIR] [extra cmake arguments...]
# JOBS: parallel build jobs (default: the core count). BUILD_TARGETS: what to build
# (default: everything).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true

# libclang-rt-dev: clang's sanitizer and libFuzzer runtimes, only recommended by clang.
packages=(build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libjansson-dev libcurl4-openssl-dev libsqlite3-dev libtinyxml2-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev xdotool
  python3 xvfb xauth sox libsox-fmt-mp3 lame clang libclang-rt-dev)
# The asset generator: rsvg-convert renders the pictures drawn as SVG in art/, festival
# speaks the voice lines (the HTS voice for the bride, the male diphone voice for the
# groom); python3-cairo reads and composes PNGs for the layout preview, the contact
# sheets and the asset tables test.
packages+=(python3-cairo librsvg2-bin festival festvox-us-slt-hts festvox-kallpc16k)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
read -r -a targets <<<"${BUILD_TARGETS:-all}"
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${targets[@]}"
