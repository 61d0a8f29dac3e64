#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vornex
# need, when any of them is missing. As root it runs apt-get itself, with
# sudo when available; otherwise it prints the exact command and stops.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-qpa-plugins libgl1-mesa-dev fonts-dejavu-core
  libboost-math-dev
  googletest libgtest-dev libgmock-dev
  libbenchmark-dev
  nlohmann-json3-dev
  locales-all
  xvfb x11-apps imagemagick
  openbox xdotool wmctrl x11-utils
  dpkg-dev file desktop-file-utils man-db groff-base strace
)
# The Windows cross-build and wine (scripts/windows-check.sh asks for them).
if [[ "${VORNEX_WITH_WINDOWS:-0}" == 1 ]]; then
  packages+=(g++-mingw-w64-x86-64-posix wine64)
fi
# The fuzz targets need clang and its runtime (only when asked for).
if [[ "${VORNEX_WITH_FUZZ:-0}" == 1 ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
apt_line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  bash -c "$apt_line"
elif command -v sudo >/dev/null 2>&1; then
  sudo bash -c "$apt_line"
else
  echo "Please install the missing packages as root, then run this again:" >&2
  echo "  $apt_line" >&2
  exit 1
fi
