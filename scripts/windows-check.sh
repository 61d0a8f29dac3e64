#!/usr/bin/env bash
# Cross-builds the core libraries and vornex-cli for 64-bit Windows with
# mingw-w64, runs vornex-cli.exe under wine, and compares what it prints
# and writes with the Linux build's vornex-cli, byte for byte once Windows
# line ends (CR LF on standard output) are made LF.
#
# Usage: scripts/windows-check.sh [LINUX_BUILD_FOLDER [WINDOWS_BUILD_FOLDER]]
#   defaults: build and build-windows. The Linux build folder is configured
#   (without the desktop program and the tests) when it does not exist yet.
#   Installs g++-mingw-w64-x86-64-posix and wine64 when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=${1:-$root/build}
windows=${2:-$root/build-windows}
jobs=$(nproc)

VORNEX_WITH_WINDOWS=1 "$root/scripts/deps.sh"

wine=$(command -v wine || true)
[[ -n "$wine" ]] || wine=/usr/lib/wine/wine64
[[ -x "$wine" ]] || {
  echo "windows-check: no wine found (install wine64)" >&2
  exit 1
}

timed() {
  local label=$1 start=$SECONDS
  shift
  "$@"
  printf '  %-44s %4d s\n' "$label" $((SECONDS - start))
}

echo "Windows check"
if [[ ! -f "$linux/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNEX_BUILD_UI=OFF \
    -DVORNEX_BUILD_TESTS=OFF -DVORNEX_BUILD_BENCH=OFF >/dev/null
fi
timed "Linux vornex-cli built" cmake --build "$linux" --target vornex-cli --parallel "$jobs" >/dev/null
if [[ ! -f "$windows/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DVORNEX_BUILD_UI=OFF -DVORNEX_BUILD_TESTS=OFF -DVORNEX_BUILD_BENCH=OFF >/dev/null
fi
timed "Windows vornex-cli.exe cross-built" \
  cmake --build "$windows" --target vornex-cli --parallel "$jobs" >/dev/null

linux_cli="$linux/src/cli/vornex-cli"
windows_cli="$windows/src/cli/vornex-cli.exe"
file -b "$windows_cli" | grep -q 'PE32+ executable (console) x86-64' || {
  echo "windows-check: $windows_cli is not a 64-bit Windows console program" >&2
  exit 1
}

# A wine prefix of its own, inside the Windows build folder; made on the
# first run. No display is needed for a console program.
export WINEPREFIX="$windows/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
timed "wine ready" "$wine" cmd /c exit >/dev/null 2>&1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
checks=0

# Runs both programs with the same arguments (paths relative to the
# project folder) and compares standard output, standard error and the
# exit code.
compare() {
  local linux_code=0 windows_code=0
  "$linux_cli" "$@" >"$work/linux.out" 2>"$work/linux.err" || linux_code=$?
  "$wine" "$windows_cli" "$@" >"$work/windows.out" 2>"$work/windows.err" || windows_code=$?
  sed -i 's/\r$//' "$work/windows.out" "$work/windows.err"
  if [[ $linux_code -ne $windows_code ]] || ! cmp -s "$work/linux.out" "$work/windows.out" ||
    ! cmp -s "$work/linux.err" "$work/windows.err"; then
    echo "  DIFFERS: vornex-cli $* (exit codes: Linux $linux_code, Windows $windows_code)" >&2
    diff "$work/linux.out" "$work/windows.out" | head -20 >&2 || true
    diff "$work/linux.err" "$work/windows.err" | head -20 >&2 || true
    exit 1
  fi
  checks=$((checks + 1))
  printf '  same: vornex-cli %-58s %7d bytes\n' "$*" "$(wc -c <"$work/linux.out")"
}

start=$SECONDS
compare example
compare example --format json --interval one-sided-upper --notes "Seen on 3 May" --notes "second line"
compare report examples/memory.txt --interval one-sided-lower
compare cases examples/memory.txt examples/memory-cases.csv --quiet
compare cases examples/memory.txt examples/memory-cases.csv --format json --threads 2 --quiet
# A report and a table with errors: messages and exit codes must agree too.
compare report tests/data/cli/not_positive_definite.txt
printf 'id,a,b,c,d\nX1,31,62,16,55\nX2,abc,1,2,3\n' >"$work/bad.csv"
compare cases examples/memory.txt "$(realpath --relative-to="$root" "$work/bad.csv")" --quiet
compare --version

# --output: a new file, then the same file replaced; the Windows program
# writes it through its own temporary file and MoveFileExW.
"$linux_cli" cases examples/memory.txt examples/memory-cases.csv --quiet --output "$work/linux.csv"
echo "old content" >"$work/windows.csv"
out_rel=$(realpath --relative-to="$root" "$work/windows.csv")
"$wine" "$windows_cli" cases examples/memory.txt examples/memory-cases.csv --quiet \
  --output "$out_rel" >/dev/null 2>&1
cmp -s "$work/linux.csv" "$work/windows.csv" || {
  echo "  DIFFERS: the file written by cases --output" >&2
  exit 1
}
leftovers=$(find "$work" -name '.windows.csv*' | wc -l)
[[ $leftovers -eq 0 ]] || {
  echo "  the Windows program left $leftovers temporary file(s) behind" >&2
  exit 1
}
checks=$((checks + 1))
printf '  same: the file written by cases --output (replacing an older one)  %7d bytes\n' \
  "$(wc -c <"$work/linux.csv")"
printf '  %-44s %4d s\n' "$checks comparisons under wine" $((SECONDS - start))
echo "Windows check passed: vornex-cli.exe prints and writes what the Linux build does."
