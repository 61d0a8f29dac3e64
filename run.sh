#!/usr/bin/env bash
# Builds Vornex and starts it: the desktop program when a display is
# available, otherwise the command line's built-in example report.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$root/build/src/ui/vornex" "$@"
fi
"$root/build/src/cli/vornex-cli" example
echo >&2
echo "No display found, so the built-in example was printed instead." >&2
echo "Start the desktop program from a graphical session with: $root/run.sh" >&2
echo "or directly: $root/build/src/ui/vornex" >&2
