#!/usr/bin/env bash
# Every script of the project answers --help with its usage (exit code 0,
# the usage naming the script on standard output) and changes nothing: no
# file of the source tree is written, added or removed, and the folder it is
# started from stays empty. CI's script installs packages, the measurements
# and fuzzers build, the corpus writer rewrites the corpus: none of them may
# start on --help. The libraries the tests source (*lib.sh) are not run on
# their own, and the command verdalumo passes --help on to tutor, which
# command_line_test.sh checks.
#
#   script_help_test.sh SOURCE_DIR
set -u
case ${1:-} in
    -h | --help) sed -n '2,/^$/s/^# \{0,1\}//p' "$0"; exit 0 ;;
esac
SOURCE_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d /tmp/verdalumo-help-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The source tree as names, sizes and times, leaving out .git and every
# build folder (one holding a CMakeCache.txt), which other tests write into.
snapshot() {
    local prune=(-name .git)
    for cache in "$SOURCE_DIR"/*/CMakeCache.txt; do
        [ -e "$cache" ] && prune+=(-o -path "$(dirname "$cache")")
    done
    find "$SOURCE_DIR" \( "${prune[@]}" \) -prune -o -printf '%P %s %T@\n' | sort
}

scripts=$(cd "$SOURCE_DIR" && find . -name .git -prune -o -type f \( -name '*.sh' -o -name '*.py' \) -print \
    | sed 's|^\./||' | grep -v -e 'lib\.sh$' -e '^build' -e '^shell/verdalumo\.sh$' | sort)
scripts="$scripts
.ci/run"
[ "$(wc -l <<< "$scripts")" -ge 10 ] || { echo "FAIL: found only these scripts: $scripts"; exit 1; }

snapshot > "$WORK/before"
for script in $scripts; do
    mkdir -p "$WORK/here"
    case $script in
        *.py) interpreter=python3 ;;
        *) interpreter=bash ;;
    esac
    (cd "$WORK/here" && timeout 20 "$interpreter" "$SOURCE_DIR/$script" --help </dev/null >"$WORK/out" 2>"$WORK/err")
    code=$?
    [ "$code" = 0 ] || fail "$script --help: exit code $code: $(head -3 "$WORK/err")"
    grep -q -F "$(basename "$script")" "$WORK/out" || fail "$script --help: no usage naming it: $(head -3 "$WORK/out")"
    [ -z "$(ls -A "$WORK/here")" ] || fail "$script --help wrote into the folder it ran in: $(ls -A "$WORK/here")"
    rm -rf "$WORK/here"
    snapshot > "$WORK/after"
    if ! cmp -s "$WORK/before" "$WORK/after"; then
        fail "$script --help changed the source tree: $(diff "$WORK/before" "$WORK/after" | head -5)"
        cp "$WORK/after" "$WORK/before"
    fi
done
[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
echo "$(wc -l <<< "$scripts") scripts answer --help"
