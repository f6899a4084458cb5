# What the presenter sends, played on a terminal emulator (pyte), gives at
# every key wait exactly the screen of the grid, characters and colours,
# for a 16-colour terminal type, 8-colour ones (bright as bold, with and
# without erasing in colour), the Linux console, and one without colours
# whose strings carry delays: the whole measured run of terminal_bytes
# (title, viewer pages, quiz questions and feedback).
case ${1:-} in
    -h | --help)
        sed -n '/^#/!q; s/^# \{0,1\}//p' "$0"
        echo "usage: bash $0 COURSE_DIR BUILD_DIR   (ctest runs it with the build's folders)"
        exit 0 ;;
esac
COURSE_DIR=$1
BUILD_DIR=$2
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d /tmp/verdalumo-frames-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
/usr/bin/python3 -c "from pyte import Screen, ByteStream" 2> /dev/null || { echo "SKIP: no pyte (apt-get install python3-pyte)"; exit 77; }

# terminal type     colours
CASES="
xterm-256color      16
xterm               8
screen              8
linux               8
vt100               0
"
while read -r type colours <&3; do
    [ -n "$type" ] || continue
    infocmp "$type" > /dev/null 2>&1 || { echo "SKIP: no terminfo description of $type"; exit 77; }
    TERM=$type "$BUILD_DIR/terminal_bytes" "$COURSE_DIR" --record "$WORK/$type.record" > /dev/null \
        || { echo "FAIL: terminal_bytes did not run with TERM=$type"; exit 1; }
    /usr/bin/python3 "$HERE/replay_frames.py" "$WORK/$type.record" "$colours" || { echo "(TERM=$type)"; exit 1; }
done 3<<< "$CASES"
