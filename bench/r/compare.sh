#!/usr/bin/env bash
# The batch against R, side by side in one run: the CPU time per case of
# `vornex-cli cases` on one thread (the whole process: reading, the
# analysis, writing every number) and of bench/r/limits.R (R's pt with
# ncp and uniroot at the same tolerance, 1e-10, on the same cases), each
# the best of a few runs, and their ratio. CPU time rather than elapsed
# time, so that other work on the machine counts less.
#
# Usage: bench/r/compare.sh [VORNEX_CLI [RUNS]]
#   default build/src/cli/vornex-cli, 5 runs. Needs Rscript (Debian's
#   r-base-core).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cli=${1:-$root/build/src/cli/vornex-cli}
runs=${2:-5}
summary=$root/examples/memory.txt
cases=$root/bench/data/memory-cases-2000.csv
count=$(($(wc -l <"$cases") - 1))

# The program's table is the R table ten times over (20,000 cases), so
# that its run lasts long enough for the clock ticks of /proc to measure.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
big=$work/cases.csv
head -n 1 "$cases" >"$big"
for ((i = 0; i < 10; i++)); do tail -n +2 "$cases" >>"$big"; done

# CPU clock ticks (user + system) of one run of a command: those of the
# (sub)shell's waited-for children, before and after.
cpu_ticks() {
    local shell=$BASHPID start end
    start=$(awk '{print $16 + $17}' "/proc/$shell/stat")
    "$@" >/dev/null
    end=$(awk '{print $16 + $17}' "/proc/$shell/stat")
    echo $((end - start))
}

best() {
    local best=""
    for ((i = 0; i < runs; i++)); do
        local ticks
        ticks=$(cpu_ticks "$@")
        if [[ -z "$best" || "$ticks" -lt "$best" ]]; then best=$ticks; fi
    done
    echo "$best"
}

hz=$(getconf CLK_TCK)
vornex=$(best "$cli" cases "$summary" "$big" --threads 1 --quiet)
r=$(best Rscript "$root/bench/r/limits.R" "$summary" "$cases")
awk -v v="$vornex" -v r="$r" -v hz="$hz" -v n="$count" 'BEGIN {
    vornex = 1e6 * v / hz / (10 * n)
    rcase = 1e6 * r / hz / n
    printf "CPU time per case, best of the runs (%d cases for R, %d for vornex-cli):\n", n, 10 * n
    printf "  vornex-cli cases --threads 1  %8.1f us\n", vornex
    printf "  R (pt with ncp, uniroot)     %8.1f us\n", rcase
    printf "  ratio                        %8.3f\n", vornex / rcase
}'
# R's own figure for its loop alone, without starting R and reading the
# files.
echo "R's loop alone: $(Rscript "$root/bench/r/limits.R" "$summary" "$cases")"
