#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as a user
# would meet it:
#  - the package holds the programs, the desktop entry, the icon, the
#    manual pages and the examples, and depends on the Qt 6 runtime;
#  - the desktop entry is valid and the manual pages render without a
#    warning;
#  - the installed vornex-cli prints the same example report as the build
#    folder's, and the installed example files are the project's own;
#  - the installed desktop program, started from a prefix it may not write,
#    looks for its data file in the user's data folder and writes nothing
#    among the installed files.
# As root the package is also installed with apt-get (which must resolve
# its dependencies) and checked at /usr; it is removed again afterwards
# unless it was installed before. Otherwise it is unpacked into a
# temporary folder and apt-get only simulates the installation.
#
# Usage: scripts/package-check.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

step() { printf '  %-58s' "$1"; }
ok() { echo "ok${1:+ ($1)}"; }
fail() {
  echo "FAILED"
  echo "    $*" >&2
  exit 1
}

work=$(mktemp -d)
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

step "building the package"
rm -f "$build"/vornex_*.deb
start=$SECONDS
cmake --build "$build" --target package >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  fail "cmake --build $build --target package failed"
}
debs=("$build"/vornex_*.deb)
[[ -f "${debs[0]}" ]] || fail "no vornex_*.deb in $build"
deb=${debs[0]}
ok "$(basename "$deb"), $((SECONDS - start)) s"

step "package contents"
expected=(
  ./usr/bin/vornex
  ./usr/bin/vornex-cli
  ./usr/share/applications/vornex.desktop
  ./usr/share/icons/hicolor/scalable/apps/vornex.svg
  ./usr/share/man/man1/vornex.1.gz
  ./usr/share/man/man1/vornex-cli.1.gz
  ./usr/share/doc/vornex/examples/README.md
  ./usr/share/doc/vornex/examples/memory.txt
  ./usr/share/doc/vornex/examples/memory-cases.csv
  ./usr/share/doc/vornex/examples/fluency-equation.txt
  ./usr/share/doc/vornex/examples/fluency-cases.csv
)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "$path is not in the package"
done
ok "${#expected[@]} files"

step "dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed -e 's/^ *//' -e 's/[ (].*//')
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins libc6 \
  libstdc++6; do
  grep -qxF "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
ok
echo "    Depends: $depends"

prefix="$work/root"
dpkg-deb -x "$deb" "$prefix"

step "desktop entry"
desktop-file-validate "$prefix/usr/share/applications/vornex.desktop" >"$work/desktop.log" 2>&1 ||
  fail "$(cat "$work/desktop.log")"
ok

step "manual pages"
for page in vornex vornex-cli; do
  zcat "$prefix/usr/share/man/man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>"$work/groff.log"
  [[ ! -s "$work/groff.log" ]] || fail "$page.1: $(cat "$work/groff.log")"
done
MANWIDTH=80 man -l "$prefix/usr/share/man/man1/vornex-cli.1.gz" 2>/dev/null >"$work/man.txt"
grep -qF "/usr/share/doc/vornex/examples/memory.txt" "$work/man.txt" ||
  fail "vornex-cli(1) does not name the installed example file"
ok

# Runs a vornex-cli, installed or built, and compares its output with the
# build folder's.
compare_cli() {
  local cli=$1 label=$2
  shift 2
  "$build/src/cli/vornex-cli" "$@" >"$work/expected.txt"
  "$cli" "$@" >"$work/actual.txt" || fail "$label $* failed"
  cmp -s "$work/expected.txt" "$work/actual.txt" || {
    diff "$work/expected.txt" "$work/actual.txt" | head -20 >&2
    fail "$label $* differs from the build folder's"
  }
}

step "unpacked vornex-cli example matches the build's report"
compare_cli "$prefix/usr/bin/vornex-cli" "unpacked vornex-cli" example
compare_cli "$prefix/usr/bin/vornex-cli" "unpacked vornex-cli" example --format json
"$prefix/usr/bin/vornex-cli" --version | grep -qx "vornex-cli $(dpkg-deb -f "$deb" Version | sed 's/-[^-]*$//')" ||
  fail "vornex-cli --version does not give the package's version"
compare_cli "$prefix/usr/bin/vornex-cli" "unpacked vornex-cli" cases "$root/examples/memory.txt" \
  "$root/examples/memory-cases.csv" --quiet
compare_cli "$prefix/usr/bin/vornex-cli" "unpacked vornex-cli" report \
  "$root/examples/fluency-equation.txt"
for file in README.md memory.txt memory-cases.csv fluency-equation.txt fluency-cases.csv; do
  cmp -s "$root/examples/$file" "$prefix/usr/share/doc/vornex/examples/$file" ||
    fail "installed $file differs from examples/$file"
done
ok

# Starts an installed desktop program offscreen with its own home and data
# folders, records its file accesses until it has looked for its data file,
# then ends it. Fails when it looked anywhere but the user's data folder,
# or tried to create or change anything under the installed prefix.
# As root the program runs as the user nobody when a third argument says so.
check_data_location() {
  local program=$1 installed_prefix=$2 label=$3 as_nobody=${4:-}
  local home="$work/home-$label" log="$work/strace-$label.log"
  # The wrapper leaves its process id, which the program keeps after exec.
  local starter="$work/start-$label" pidfile="$work/pid-$label"
  {
    echo '#!/bin/sh'
    echo "echo \$\$ >'$pidfile'"
    if [[ -n "$as_nobody" ]]; then
      echo "exec setpriv --reuid=nobody --regid=nogroup --clear-groups '$program'"
    else
      echo "exec '$program'"
    fi
  } >"$starter"
  chmod 0755 "$starter"
  mkdir -p "$home"
  [[ $(id -u) -ne 0 ]] || chmod 0777 "$home"
  local data="$home/.local/share/Vornex/Vornex.txt"
  env -u XDG_RUNTIME_DIR HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" QT_QPA_PLATFORM=offscreen \
    strace -f -qq -o "$log" -e trace=%file "$starter" >"$work/gui-$label.log" 2>&1 &
  local tracer=$! waited=0
  until grep -q 'Vornex\.txt' "$log" 2>/dev/null; do
    if ! kill -0 "$tracer" 2>/dev/null; then
      cat "$work/gui-$label.log" >&2
      fail "$label: the program ended before it looked for its data file"
    fi
    ((waited++ < 300)) || fail "$label: the program did not look for its data file in 30 s"
    sleep 0.1
  done
  # Let it finish starting (reading the file, showing the worksheet).
  sleep 1
  kill "$(cat "$pidfile")" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
  # The data file, and the lock file that a running program holds beside it.
  local looked lock="$(dirname "$data")/.Vornex.txt.lock"
  looked=$(grep -o '"[^"]*Vornex\.txt[^"]*"' "$log" | tr -d '"' | grep -vxF "$lock" | sort -u)
  [[ "$looked" == "$data" ]] || fail "$label: looked for its data file at: $looked (expected $data)"
  [[ -d "$(dirname "$data")" ]] || fail "$label: the data folder $(dirname "$data") was not made"
  local writes
  writes=$(grep -F "\"$installed_prefix/" "$log" |
    grep -E '^[0-9]+ +((mkdir|rename|unlink|rmdir|link|symlink|creat|truncate|chmod|fchmod|chown|fchown|lchown|utime)[a-z0-9]*\(|.*(O_WRONLY|O_RDWR|O_CREAT|O_TRUNC))' |
    head -5 || true)
  [[ -z "$writes" ]] || fail "$label: tried to change files under $installed_prefix: $writes"
}

step "unpacked vornex keeps its data in the user's data folder"
chmod -R a-w "$prefix"
if [[ $(id -u) -eq 0 ]]; then
  # root may write anywhere: run it as an ordinary user, for whom the
  # prefix is read-only (the installed copy's own rule is checked at /usr).
  chmod 0755 "$work"
  check_data_location "$prefix/usr/bin/vornex" "$prefix" unpacked as-nobody
else
  check_data_location "$prefix/usr/bin/vornex" "$prefix" unpacked
fi
ok "read-only prefix"

if [[ $(id -u) -ne 0 ]]; then
  step "apt-get can install the package (simulated, not root)"
  apt-get install -s "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt-get cannot install $deb"
  }
  ok
  echo "  Package checked: $deb"
  exit 0
fi

step "apt-get install ./$(basename "$deb")"
was_installed=0
[[ $(dpkg-query -W -f='${Status}' vornex 2>/dev/null || true) == "install ok installed" ]] &&
  was_installed=1
start=$SECONDS
DEBIAN_FRONTEND=noninteractive apt-get install -y --reinstall --no-install-recommends \
  -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 || {
  tail -20 "$work/apt.log" >&2
  fail "apt-get could not install $deb"
}
remove_package() {
  if [[ $was_installed -eq 0 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -o DPkg::Lock::Timeout=300 vornex \
      >"$work/apt-remove.log" 2>&1 || echo "  (could not remove the vornex package again)" >&2
  fi
  cleanup
}
trap remove_package EXIT
ok "$((SECONDS - start)) s"

step "installed vornex-cli example matches the build's report"
compare_cli /usr/bin/vornex-cli "installed vornex-cli" example
compare_cli /usr/bin/vornex-cli "installed vornex-cli" cases \
  /usr/share/doc/vornex/examples/memory.txt /usr/share/doc/vornex/examples/memory-cases.csv --quiet
ok

step "installed vornex, run by root, keeps its data out of /usr"
check_data_location /usr/bin/vornex /usr installed
[[ ! -e /usr/bin/Vornex.txt ]] || fail "/usr/bin/Vornex.txt exists"
ok

if [[ $was_installed -eq 0 ]]; then
  echo "  Package checked: $deb (installed, checked, and removed again)"
else
  echo "  Package checked: $deb (installed over the earlier vornex package)"
fi
