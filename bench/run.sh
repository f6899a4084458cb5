#!/usr/bin/env bash
# Every measurement of the course in one run: processor time per screen,
# bytes sent to the terminal per screen, instructions per page change, and
# the whole programs' start time, memory and start instructions beside
# dialog(1); then every figure against its goal. Builds an optimised course
# in build-bench/ whose windows grow without pauses, so the figures are the
# programs' own work and not the animation.
#
#   bench/run.sh [ROUNDS]   (ROUNDS: rounds of starts, at least 15, default 21)
set -euo pipefail
case ${1:-} in
    -h | --help) echo "usage: bench/run.sh [RUNS]   (RUNS: starts of each program, default 20)"; exit 0 ;;
esac
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DGROWTH_PAUSE_MS=0 >/dev/null
targets="tutor vedaz course_data terminal_bytes memory_bench hearing_latency"
# course_bench exists where Google Benchmark is installed.
if cmake --build build-bench --target help | grep course_bench > /dev/null; then
    targets="$targets course_bench"
fi
cmake --build build-bench -j"$(nproc)" --target $targets >/dev/null
figures=$(mktemp -d /tmp/verdalumo-bench-XXXXXX)
trap 'rm -rf "$figures"' EXIT
if [ -x build-bench/course_bench ]; then
    echo "== Processor time per screen, drawn into the grid"
    build-bench/course_bench build-bench/course --benchmark_min_time=0.5
    echo
fi
echo "== Bytes sent to the terminal"
TERM=xterm-256color build-bench/terminal_bytes build-bench/course | tee "$figures/bytes.txt"
echo
if command -v valgrind >/dev/null; then
    echo "== Instructions from a page change key to its screen sent (callgrind)"
    TERM=xterm-256color valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$figures/pages.callgrind" build-bench/terminal_bytes build-bench/course >/dev/null 2>&1
    grep -h "^summary:\|^totals:" "$figures/pages.callgrind" | head -1
    echo
else
    echo "== valgrind is not installed (apt-get install valgrind): no instruction counts"
fi
echo "== The quiz's memory: both banks' cards loaded and saved"
build-bench/memory_bench | tee "$figures/memory.txt"
echo
echo "== Hearing (--ouvir): the first sound after the key that shows its text"
build-bench/hearing_latency 21 || echo "  (no libespeak-ng with its eo voice: not measured)"
echo
echo "== Whole programs on a pseudo-terminal"
/usr/bin/python3 bench/process_start.py build-bench/course "${1:-21}" --json "$figures/process.json"
echo
echo "== Every figure against its goal"
/usr/bin/python3 bench/summary.py "$figures/bytes.txt" "$figures/pages.callgrind" "$figures/process.json" \
    "$figures/memory.txt"
