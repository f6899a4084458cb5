#!/usr/bin/env bash
# The learner's build needs no test libraries: configured as if GoogleTest
# were not installed, the course configures without a test target; asked
# for tests with -DBUILD_TESTING=ON, the configure stops and names
# GoogleTest; with -DBUILD_TESTING=OFF no tests are built even where
# GoogleTest is installed.
#
#   no_gtest_test.sh SOURCE_DIR CMAKE GENERATOR
set -u
case ${1:-} in
    -h | --help) sed -n '2,/^$/s/^# \{0,1\}//p' "$0"; exit 0 ;;
esac
SOURCE_DIR=$1 CMAKE=$2 GENERATOR=$3
WORK=$(mktemp -d /tmp/verdalumo-nogtest-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Configures a fresh build folder; its output goes to $WORK/<name>.log.
configure() {
    local name=$1
    shift
    "$CMAKE" -S "$SOURCE_DIR" -B "$WORK/$name" -G "$GENERATOR" "$@" > "$WORK/$name.log" 2>&1
}
# The build folder has a test target or a test.
has_tests() {
    "$CMAKE" --build "$WORK/$1" --target help 2>/dev/null | grep -q unit_tests \
        || [ -e "$WORK/$1/CTestTestfile.cmake" ]
}

configure plain -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON || fail "without GoogleTest: $(tail -5 "$WORK/plain.log")"
! has_tests plain || fail "without GoogleTest: tests are configured"
"$CMAKE" --build "$WORK/plain" --target help 2>/dev/null | grep -q -w tutor || fail "without GoogleTest: no tutor target"

configure asked -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DBUILD_TESTING=ON \
    && fail "BUILD_TESTING=ON without GoogleTest: configured"
grep -q GTest "$WORK/asked.log" || fail "BUILD_TESTING=ON without GoogleTest: no word of GTest: $(tail -5 "$WORK/asked.log")"

configure off -DBUILD_TESTING=OFF || fail "BUILD_TESTING=OFF: $(tail -5 "$WORK/off.log")"
! has_tests off || fail "BUILD_TESTING=OFF: tests are configured"

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
