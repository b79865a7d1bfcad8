#!/bin/sh
# Runs the 30-team scoring benchmark of two builds, the x87 one and the
# software one, pair by pair on one core: in each pair one run of each, the
# first of the pair alternating, so that a change of the machine's speed
# meets both alike. Prints each pair's times and ratio, then the medians of
# both and of the ratios.
#
#   sh scripts/bench-arithmetic.sh HARDWARE_BENCH SOFTWARE_BENCH [PAIRS]
set -eu
hard=$1
soft=$2
pairs=${3:-5}
core=$(($(nproc) - 1))
# One run of the benchmark: its cpu_time in us, as the benchmark reports it.
run() {
    taskset -c "$core" "$1" --benchmark_filter=BM_FullScoringOfThirtyTeams --benchmark_format=csv 2>/dev/null |
        awk -F, '/^"BM_FullScoringOfThirtyTeams"/ { print $4 }'
}
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
hards=""
softs=""
ratios=""
echo "Full scoring of 30 teams, $pairs pairs on core $core (us):"
echo "  pair  first     x87  software  software/x87"
i=1
while [ "$i" -le "$pairs" ]; do
    if [ $((i % 2)) -eq 1 ]; then
        first=x87
        h=$(run "$hard")
        s=$(run "$soft")
    else
        first=software
        s=$(run "$soft")
        h=$(run "$hard")
    fi
    ratio=$(awk -v h="$h" -v s="$s" 'BEGIN { printf "%.2f", s / h }')
    printf '  %4d  %-8s %7.3f  %8.3f  %12s\n' "$i" "$first" "$h" "$s" "$ratio"
    hards="$hards$h
"
    softs="$softs$s
"
    ratios="$ratios$ratio
"
    i=$((i + 1))
done
echo "Medians:"
echo "  x87 extended arithmetic:      $(printf '%s' "$hards" | median) us"
echo "  software extended arithmetic: $(printf '%s' "$softs" | median) us"
echo "  software / x87, pair by pair: $(printf '%s' "$ratios" | median)"
