# A terminal that goes away without a SIGHUP (its other side closed) ends
# tutor, the quiz, and the quiz started from tutor at once, with 129 as a
# hangup would, instead of leaving them spinning on a terminal that is gone.
source "$(dirname "$0")/lib.sh"
infocmp xterm-256color > /dev/null 2>&1 || skip "no terminfo description of xterm-256color"
copy_course
need_data_files esp_baz.reg
for case in tutor vedaz quiz_from_tutor; do
    python3 "$SOURCE_DIR/tests/terminal/terminal_gone.py" "$WORK" "$case" || exit 1
done
