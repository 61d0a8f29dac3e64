#!/usr/bin/env bash
# Builds Vornex and runs the whole test suite: first the normal build,
# then the checks of the Debian package and of the Windows build of the
# command line, then the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
jobs=$(nproc)

"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir build --output-on-failure --parallel "$jobs"

# The Debian package, installed (or unpacked) and checked as a user meets it.
if [[ "${VORNEX_SKIP_PACKAGE:-0}" != 1 ]]; then
  echo "Package check"
  "$root/scripts/package-check.sh" build
fi

# The core and vornex-cli cross-built for Windows, compared under wine.
if [[ "${VORNEX_SKIP_WINDOWS:-0}" != 1 ]]; then
  "$root/scripts/windows-check.sh" build build-windows
fi

if [[ "${VORNEX_SKIP_SANITIZERS:-0}" != 1 ]]; then
  "$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DVORNEX_SANITIZE=ON \
    -DVORNEX_BUILD_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$root/tests/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
fi
