#!/usr/bin/env bash
# --ouvir where hearing cannot work: without a player (none along PATH, or
# one only in a relative PATH entry, which is never used), without the "eo"
# voice (ESPEAK_DATA_PATH pointing at data without it), without the library
# (hidden by a private mount namespace). Each time one line on standard
# error names what is missing and the Debian package, the exit code is 2,
# and nothing reaches standard output, the terminal's stream: all of it
# before the terminal check, so it works without a terminal (standard input
# /dev/null). The launcher's --ouvir-se-possivel then goes on silently, and
# --sem-som needs nothing at all. A stand-in player (a script in a folder of
# the test's PATH) keeps each case to the one thing missing. Skipped (77)
# without libespeak-ng.
#
#   hearing_missing_test.sh COURSE_DIR
set -u
case ${1:-} in
    -h | --help) sed -n '2,/^$/s/^# \{0,1\}//p' "$0"; exit 0 ;;
esac
COURSE_DIR=$(cd "$1" && pwd)
WORK=$(mktemp -d /tmp/verdalumo-hearing-missing-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

LIBRARY=$(PATH=$PATH:/sbin:/usr/sbin ldconfig -p 2>/dev/null | awk '$1 == "libespeak-ng.so.1" { print $NF; exit }')
[ -n "$LIBRARY" ] && [ -s "$LIBRARY" ] || { echo "SKIP: no libespeak-ng.so.1 (apt-get install libespeak-ng1)"; exit 77; }

# A stand-in player, and data without the Esperanto voice.
mkdir -p "$WORK/player" "$WORK/empty" "$WORK/here" "$WORK/no-voice/espeak-ng-data"
printf '#!/bin/sh\ncat > /dev/null\n' > "$WORK/player/aplay"
chmod +x "$WORK/player/aplay"
cp "$WORK/player/aplay" "$WORK/here/aplay"

# Runs a program from the folder "here" with a PATH and more settings;
# sets CODE, OUT and ERR.
run() {
    (cd "$WORK/here" && env LC_ALL=C.UTF-8 "$@" </dev/null >"$WORK/out" 2>"$WORK/err")
    CODE=$?
    OUT=$(cat "$WORK/out") ERR=$(cat "$WORK/err")
}

# Expects the one line of missing hearing, naming what and the package.
expect_missing() {
    local what=$1 names=$2 package=$3
    [ "$CODE" = 2 ] || fail "$what: exit code $CODE, not 2 (stderr: $ERR)"
    [ -z "$OUT" ] || fail "$what: wrote to standard output: $OUT"
    [ "$(wc -l < "$WORK/err")" = 1 ] || fail "$what: not one line on standard error: $ERR"
    grep -q -F -- "$names" <<< "$ERR" || fail "$what: the line does not name $names: $ERR"
    grep -q -F -- "$package" <<< "$ERR" || fail "$what: the line does not name the package $package: $ERR"
}

# The programs with everything there go past hearing to the terminal check
# (exit 1: standard input is no terminal): the stand-ins are right.
for program in tutor vedaz; do
    run PATH="$WORK/player:/usr/bin:/bin" "$COURSE_DIR/$program" --ouvir
    [ "$CODE" = 1 ] || fail "$program --ouvir with voice and player: exit code $CODE, not 1 (stderr: $ERR)"
done

for program in tutor vedaz; do
    run PATH="$WORK/empty" "$COURSE_DIR/$program" --ouvir
    expect_missing "$program --ouvir without a player" "pw-play, paplay, aplay" "alsa-utils"
    run PATH=".:player:$WORK/empty:" "$COURSE_DIR/$program" --ouvir
    expect_missing "$program --ouvir with a player only in relative PATH entries" "pw-play" "pipewire-bin"
    run PATH="$WORK/player" ESPEAK_DATA_PATH="$WORK/no-voice" "$COURSE_DIR/$program" --ouvir
    expect_missing "$program --ouvir without the voice" "voice eo" "espeak-ng-data"
done

# Without the library: a private mount namespace puts an empty file in its
# place, for this run alone.
if unshare -rm true 2>/dev/null; then
    for program in tutor vedaz; do
        run PATH=/usr/bin:/bin unshare -rm sh -c \
            "mount --bind /dev/null '$LIBRARY' && PATH='$WORK/player' exec '$COURSE_DIR/$program' --ouvir"
        expect_missing "$program --ouvir without the library" "libespeak-ng.so.1" "libespeak-ng1"
    done
else
    echo "note: no private mount namespace here (unshare -rm): the missing library is not tried"
fi

# The launcher's way: without a player the course starts silently (here it
# stops at the terminal check, with tutor's own line and nothing else).
for setting in "PATH=$WORK/empty" "ESPEAK_DATA_PATH=$WORK/no-voice"; do
    run PATH="$WORK/player" "$setting" "$COURSE_DIR/tutor" --ouvir-se-possivel
    [ "$CODE" = 1 ] || fail "tutor --ouvir-se-possivel ($setting): exit code $CODE, not 1 (stderr: $ERR)"
    ! grep -q -F "sem som" <<< "$ERR" || fail "tutor --ouvir-se-possivel ($setting) told of hearing: $ERR"
done

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
echo "hearing refused with one line wherever library, voice or player is missing"
