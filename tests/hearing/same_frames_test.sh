#!/usr/bin/env bash
# Hearing changes nothing on the terminal: terminal_bytes runs the course
# in-process on a pseudo-terminal (lesson 7's pages, 20 quiz questions
# asked in Portuguese with their feedback) once without hearing and once
# with it, and every frame sent is the same, byte for byte. The run with
# hearing (the test setting VERDALUMO_HEARING_DIR, no player) must have
# spoken: at least the 20 right Esperanto words of the feedback. Skipped
# (77) without libespeak-ng or the terminal description of xterm-256color.
#
#   same_frames_test.sh TERMINAL_BYTES COURSE_DIR
set -u
case ${1:-} in
    -h | --help) sed -n '2,/^$/s/^# \{0,1\}//p' "$0"; exit 0 ;;
esac
TERMINAL_BYTES=$1 COURSE_DIR=$2
WORK=$(mktemp -d /tmp/verdalumo-same-frames-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/heard"
export TERM=xterm-256color
infocmp "$TERM" > /dev/null 2>&1 || { echo "SKIP: no terminfo description of $TERM"; exit 77; }
"$TERMINAL_BYTES" "$COURSE_DIR" --record "$WORK/without" > /dev/null || { echo "FAIL: terminal_bytes failed"; exit 1; }
VERDALUMO_HEARING_DIR="$WORK/heard" "$TERMINAL_BYTES" "$COURSE_DIR" --ouvir --record "$WORK/with" > "$WORK/out" 2>&1
code=$?
if [ "$code" = 2 ] && grep -q "sem som" "$WORK/out"; then
    echo "SKIP: $(cat "$WORK/out")"
    exit 77
fi
[ "$code" = 0 ] || { echo "FAIL: terminal_bytes --ouvir: exit code $code: $(head -3 "$WORK/out")"; exit 1; }
spoken=$(find "$WORK/heard" -name '*.txt' | wc -l)
[ "$spoken" -ge 20 ] || { echo "FAIL: with hearing on only $spoken texts were spoken"; exit 1; }
cmp "$WORK/without" "$WORK/with" || { echo "FAIL: the frames differ with hearing on"; exit 1; }
echo "$(grep -c '^FRAME' "$WORK/with") frames the same with and without hearing ($spoken texts spoken)"
