# A terminal that stops reading (a stalled connection, output held) leaves
# tutor waiting in a write: SIGTERM, SIGHUP and Ctrl-C end it all the same
# within a second, the rest of its output dropped, the modes put back.
source "$(dirname "$0")/lib.sh"
infocmp xterm-256color > /dev/null 2>&1 || skip "no terminfo description of xterm-256color"
[ -r /proc/self/wchan ] || skip "no /proc/PID/wchan to see where a process waits"
copy_course
need_data_files ESP_L07.250
for signal in TERM HUP INT; do
    python3 "$SOURCE_DIR/tests/terminal/terminal_stalled.py" "$WORK" "$signal" || exit 1
done
