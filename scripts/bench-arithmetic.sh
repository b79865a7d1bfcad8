#!/bin/sh
# Runs the 30-team scoring benchmark of two builds, the x87 one and the
# software one, alternately on one core, and prints both medians and their
# ratio.
#
#   sh scripts/bench-arithmetic.sh HARDWARE_BENCH SOFTWARE_BENCH
set -eu
hard=$1
soft=$2
core=$(($(nproc) - 1))
run() {
    taskset -c "$core" "$1" --benchmark_filter=BM_FullScoringOfThirtyTeams --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        awk -F, '/_median"/ { print $4 }'  # cpu_time, in us as the benchmark reports it
}
h=$(run "$hard")
s=$(run "$soft")
echo "Full scoring of 30 teams (median of 5, core $core):"
echo "  x87 extended arithmetic:      $h us"
echo "  software extended arithmetic: $s us"
awk -v h="$h" -v s="$s" 'BEGIN { printf "  software / x87: %.2f\n", s / h }'
