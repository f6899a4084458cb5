#!/usr/bin/env bash
# Every measurement of the course in one run: processor time per screen,
# bytes sent to the terminal per screen, and the whole programs' start time
# and memory beside dialog(1). Builds an optimised course in build-bench/
# whose windows grow without pauses, so the figures are the programs' own
# work and not the animation.
#
#   bench/run.sh [RUNS]     (RUNS: starts of each program, default 20)
set -euo pipefail
case ${1:-} in
    -h | --help) echo "usage: bench/run.sh [RUNS]   (RUNS: starts of each program, default 20)"; exit 0 ;;
esac
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DGROWTH_PAUSE_MS=0 >/dev/null
cmake --build build-bench -j"$(nproc)" --target tutor vedaz course_data terminal_bytes course_bench >/dev/null
echo "== Processor time per screen, drawn into the grid"
build-bench/course_bench build-bench/course --benchmark_min_time=0.5
echo
echo "== Bytes sent to the terminal"
TERM=xterm-256color build-bench/terminal_bytes build-bench/course
echo
echo "== Whole programs on a pseudo-terminal"
/usr/bin/python3 bench/process_start.py build-bench/course "${1:-20}"
