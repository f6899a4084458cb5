#!/usr/bin/env bash
# Runs the test suite once more as on a machine that lacks the optional
# programs: in a private mount namespace each of them (and each optional
# terminal description and Python module) is covered, so that it cannot be
# found or started. Fails unless every test labelled "optional" shows as
# skipped and no test fails.
#
#   .ci/without_optional.sh BUILD_DIR [CTEST_ARGS...]
set -euo pipefail
case ${1:-} in
    -h | --help | '')
        sed -n '2,/^$/s/^# \{0,1\}//p' "$0"
        [ -n "${1:-}" ]; exit ;;
esac
BUILD_DIR=$(cd "$1" && pwd)
shift

# What a machine may lack; the tests that need one carry the label optional.
OPTIONAL_PROGRAMS="screen mandoc man valgrind dialog lintian sox espeak-ng"
OPTIONAL_LIBRARIES="libespeak-ng.so.1"
OPTIONAL_TERMINALS="xterm xterm-256color linux vt100"
OPTIONAL_PYTHON_MODULES="pyte"

if [ "${VERDALUMO_HIDDEN:-}" != 1 ]; then
    exec unshare --mount --propagation private env VERDALUMO_HIDDEN=1 bash "$0" "$BUILD_DIR" "$@"
fi

# Inside the namespace each folder that holds something to hide gets an
# overlay of its own, in which that thing is removed: the rest of the
# folder stays as it is, and nothing changes outside the namespace.
LAYERS=$(mktemp -d /tmp/verdalumo-hidden-XXXXXX)
hide() {
    local path folder layer
    folder=$(readlink -f "$(dirname "$1")") || return 0
    path=$folder/$(basename "$1")
    [ -e "$path" ] || [ -L "$path" ] || return 0
    layer=$LAYERS/$(echo "$folder" | tr / _)
    if [ ! -d "$layer" ]; then
        mkdir -p "$layer/upper" "$layer/work"
        mount -t overlay overlay -o "lowerdir=$folder,upperdir=$layer/upper,workdir=$layer/work" "$folder"
    fi
    rm -rf "$path"
}
for program in $OPTIONAL_PROGRAMS; do
    path=$(type -P "$program") && hide "$path"
done
for type in $OPTIONAL_TERMINALS; do
    for folder in /etc/terminfo /lib/terminfo /usr/share/terminfo; do
        hide "$folder/${type:0:1}/$type"
    done
done
for module in $OPTIONAL_PYTHON_MODULES; do
    hide "/usr/lib/python3/dist-packages/$module"
done
for library in $OPTIONAL_LIBRARIES; do
    for path in $(PATH=$PATH:/sbin:/usr/sbin ldconfig -p | awk -v name="$library" '$1 == name { print $NF }'); do
        hide "$path"
    done
done
for program in $OPTIONAL_PROGRAMS; do
    ! type -P "$program" > /dev/null || { echo "FAIL: $program is still found"; exit 1; }
done

LOG=$BUILD_DIR/Testing/without_optional.log
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure "$@" > "$LOG" 2>&1 || status=$?
tail -n 30 "$LOG"
[ "$status" = 0 ] || { echo "FAIL: a test failed with the optional programs hidden (see $LOG)"; exit 1; }

# Every optional test skipped.
ran=0
while read -r name; do
    [ -n "$name" ] || continue
    if ! grep -E "Test +#[0-9]+: $name \.* *\*\*\*Skipped" "$LOG" > /dev/null; then
        echo "FAIL: $name did not skip with the optional programs hidden"
        ran=1
    fi
done < <(ctest --test-dir "$BUILD_DIR" -N -L optional | sed -n 's/^ *Test *#[0-9]*: //p')
[ "$ran" = 0 ] || exit 1
echo "with the optional programs hidden: every optional test skipped, none failed"
