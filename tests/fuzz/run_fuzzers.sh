#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for
# SECONDS seconds on a temporary copy of its seed corpus (tests/fuzz/corpus
# is never written), with leak detection on. Prints one line per target and
# exits non-zero when any target finds a crash, a leak, undefined behaviour,
# a hang or a broken invariant; the reproducing inputs are copied to
# $FUZZ_FINDINGS (default /tmp/fuzz-findings/<target>/).
#
#   tests/fuzz/run_fuzzers.sh 60
set -u

case ${1:-} in
    -h | --help) echo "usage: $0 SECONDS   (each libFuzzer target for SECONDS seconds)"; exit 0 ;;
esac
seconds=${1:-}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: $0 SECONDS" >&2
    exit 2
fi

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root" || exit 2
build=build-fuzz
targets=(lesson_file_fuzz word_bank_fuzz letters_fuzz key_decoder_fuzz memory_files_fuzz)
findings=${FUZZ_FINDINGS:-/tmp/fuzz-findings}

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DFUZZ=ON >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log" >&2; echo "fuzz: configure failed" >&2; exit 2; }
rm -f "$build.configure.log"
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)" >/dev/null ||
    { cmake --build "$build" --target "${targets[@]}" >&2; echo "fuzz: build failed" >&2; exit 2; }

# In memory when there is a tmpfs, for the files the loaders read at every
# input; and short: the word bank's path is written on the screen grid at
# every entry.
scratch=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
work=$(mktemp -d "$scratch/vfuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:symbolize=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=report_objects=1

# The targets run side by side, each on one core.
declare -A pids
for target in "${targets[@]}"; do
    mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
    cp tests/fuzz/corpus/"$target"/* "$work/$target/corpus/"
    (
        cd "$work/$target" || exit 2
        start=$(date +%s)
        TMPDIR="$work" "$root/$build/tests/fuzz/$target" corpus \
            -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -detect_leaks=1 \
            -artifact_prefix="$work/$target/artifacts/" -print_final_stats=1 >log 2>&1
        echo $? >status
        echo $(($(date +%s) - start)) >elapsed
    ) &
    pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
    wait "${pids[$target]}"
    dir=$work/$target
    status=$(cat "$dir/status" 2>/dev/null || echo 2)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
    [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$dir/log" | tail -1 | tr -d '#')
    result=ok
    if [ "$status" != 0 ] || [ -n "$(ls -A "$dir/artifacts")" ]; then
        failed=1
        if grep -q 'broken invariant' "$dir/log"; then result="broken invariant"
        elif grep -q 'ERROR: LeakSanitizer' "$dir/log"; then result=leak
        elif grep -q 'runtime error:' "$dir/log"; then result="undefined behaviour"
        elif grep -q 'ERROR: AddressSanitizer' "$dir/log"; then result="memory error"
        elif grep -q 'ALARM: working on the last Unit' "$dir/log"; then result=hang
        elif grep -q 'out-of-memory' "$dir/log"; then result="out of memory"
        else result="crash (exit $status)"
        fi
        mkdir -p "$findings/$target"
        cp "$dir"/artifacts/* "$findings/$target/" 2>/dev/null
        cp "$dir/log" "$findings/$target/log"
        result="FAILED: $result, input and log in $findings/$target/"
    fi
    printf '%-18s runs %10s  time %4ss  %s\n' "$target" "${runs:-?}" "$(cat "$dir/elapsed" 2>/dev/null || echo '?')" "$result"
    if [ "$result" != ok ]; then
        grep -E 'broken invariant|==fuzz==|runtime error:|ERROR: |SUMMARY: |#[0-9]+ 0x' "$dir/log" | head -20 | sed 's/^/    /'
    fi
done
exit $failed
