#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping those present.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config lld
  clang libclang-rt-14-dev
  qt6-base-dev qt6-multimedia-dev
  libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic
  python3-pyftpdlib
  xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
