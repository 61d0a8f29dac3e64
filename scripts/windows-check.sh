#!/usr/bin/env bash
# Cross-builds the core libraries and vornex-cli for 64-bit Windows with
# mingw-w64, runs vornex-cli.exe under wine, and compares what it prints
# and writes with the Linux build's vornex-cli, byte for byte once Windows
# line ends (CR LF on standard output) are made LF.
#
# Reports, messages and exit codes must be identical. The case tables
# print every number to 17 significant digits, the last of which can
# differ: the C libraries' double-precision exp, atan, sin and cos (glibc
# on Linux, mingw-w64's on Windows) are not correctly rounded and differ
# by one unit in the last place on some arguments. Tables must therefore
# be identical in every field but numbers, and each number must agree to
# a relative 1e-9 (or 1e-12 absolute, for the tail probabilities computed
# as 1 - F); the script says how many numbers were not byte-identical.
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

# Runs a command quietly and says how long it took.
timed() {
  local label=$1 start=$SECONDS
  shift
  "$@" >/dev/null
  printf '  %-44s %4d s\n' "$label" $((SECONDS - start))
}

echo "Windows check"
if [[ ! -f "$linux/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNEX_BUILD_UI=OFF \
    -DVORNEX_BUILD_TESTS=OFF -DVORNEX_BUILD_BENCH=OFF >/dev/null
fi
timed "Linux vornex-cli built" cmake --build "$linux" --target vornex-cli --parallel "$jobs"
if [[ ! -f "$windows/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DVORNEX_BUILD_UI=OFF -DVORNEX_BUILD_TESTS=OFF -DVORNEX_BUILD_BENCH=OFF >/dev/null
fi
timed "Windows vornex-cli.exe cross-built" \
  cmake --build "$windows" --target vornex-cli --parallel "$jobs"

linux=$(cd "$linux" && pwd)
windows=$(cd "$windows" && pwd)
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
timed "wine ready" "$wine" cmd /c exit 2>/dev/null

# Files of the comparison, kept until the next run.
work="$windows/check"
rm -rf "$work"
mkdir -p "$work"
cd "$root"
checks=0

# Runs both programs with the same arguments (paths relative to the
# project folder); standard output goes to $work/linux.out and
# $work/windows.out (LF line ends). Exit codes and standard error must be
# the same.
run_both() {
  local linux_code=0 windows_code=0
  "$linux_cli" "$@" >"$work/linux.out" 2>"$work/linux.err" || linux_code=$?
  "$wine" "$windows_cli" "$@" >"$work/windows.out" 2>"$work/windows.err" || windows_code=$?
  sed -i 's/\r$//' "$work/windows.out" "$work/windows.err"
  if [[ $linux_code -ne $windows_code ]] || ! cmp -s "$work/linux.err" "$work/windows.err"; then
    echo "  DIFFERS: vornex-cli $* (exit codes: Linux $linux_code, Windows $windows_code)" >&2
    diff "$work/linux.err" "$work/windows.err" | head -20 >&2 || true
    exit 1
  fi
}

# Output that must be byte-identical.
same() {
  run_both "$@"
  cmp -s "$work/linux.out" "$work/windows.out" || {
    echo "  DIFFERS: vornex-cli $*" >&2
    diff "$work/linux.out" "$work/windows.out" | head -20 >&2 || true
    exit 1
  }
  checks=$((checks + 1))
  printf '  identical: vornex-cli %s (%d bytes)\n' "$*" "$(wc -c <"$work/linux.out")"
}

# Compares two case tables (CSV or JSON) field by field as described at the
# top, and says how many numbers were not byte-identical.
compare_tables() {
  local linux_file=$1 windows_file=$2 label=$3
  [[ $(wc -l <"$linux_file") -eq $(wc -l <"$windows_file") ]] || {
    echo "  DIFFERS: $label: not the same number of lines" >&2
    exit 1
  }
  local split='s/[][{}:, ]+/\n/g'
  paste <(sed -E "$split" "$linux_file") <(sed -E "$split" "$windows_file") |
    awk -F '\t' -v label="$label" '
      function abs(x) { return x < 0 ? -x : x }
      BEGIN { number = "^-?[0-9]+([.][0-9]+)?([eE][-+]?[0-9]+)?$" }
      $1 == $2 { if ($1 ~ number) numbers++; next }
      $1 ~ number && $2 ~ number {
        d = abs($1 - $2); m = abs($1) > abs($2) ? abs($1) : abs($2)
        if (d <= 1e-12 || d <= 1e-9 * m) {
          numbers++; differing++
          if (d / m > largest) largest = d / m
          next
        }
      }
      { printf "  DIFFERS: %s: \"%s\" (Linux), \"%s\" (Windows)\n", label, $1, $2 > "/dev/stderr"; bad = 1; exit 1 }
      END {
        if (bad) exit 1
        if (differing == 0) printf "  identical: %s (%d numbers)\n", label, numbers
        else printf "  same to the last digits: %s (%d numbers, %d not byte-identical, largest relative difference %.1g)\n", label, numbers, differing, largest
      }' || exit 1
  checks=$((checks + 1))
}

# A case table, compared as above.
table() {
  run_both "$@"
  compare_tables "$work/linux.out" "$work/windows.out" "vornex-cli $*"
}

start=$SECONDS
same example
# The JSON output carries every number to 17 digits, past what the limits'
# search settles (1e-10 of the interval), so it is compared as the tables
# are; the report's printed digits must be identical.
table example --format json --interval one-sided-upper --notes "Seen on 3 May" --notes "second line"
same report examples/memory.txt --interval one-sided-lower
table cases examples/memory.txt examples/memory-cases.csv --quiet
table cases examples/memory.txt examples/memory-cases.csv --format json --threads 2 --quiet
# A report and a table with errors: messages and exit codes must agree too.
same report tests/data/cli/not_positive_definite.txt
printf 'id,a,b,c,d\nX1,31,62,16,55\nX2,abc,1,2,3\n' >"$work/bad.csv"
table cases examples/memory.txt "$(realpath --relative-to="$root" "$work/bad.csv")" --quiet
same --version

# --output: the Windows program replaces an older file through its own
# temporary file and MoveFileExW, and leaves no temporary file behind.
"$linux_cli" cases examples/memory.txt examples/memory-cases.csv --quiet --output "$work/linux.csv"
echo "old content" >"$work/windows.csv"
"$wine" "$windows_cli" cases examples/memory.txt examples/memory-cases.csv --quiet \
  --output "$(realpath --relative-to="$root" "$work/windows.csv")" >/dev/null 2>&1
leftovers=$(find "$work" -name '.windows.csv*' | wc -l)
[[ $leftovers -eq 0 ]] || {
  echo "  the Windows program left $leftovers temporary file(s) behind" >&2
  exit 1
}
compare_tables "$work/linux.csv" "$work/windows.csv" "the file written by cases --output over an older one"

printf '  %-44s %4d s\n' "$checks comparisons under wine" $((SECONDS - start))
echo "Windows check passed: vornex-cli.exe prints and writes what the Linux build does."
