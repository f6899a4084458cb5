# Started with standard input or standard output not a terminal, each
# program refuses at once: one line on standard error, a non-zero exit code,
# and not a byte (no escape sequence either) on standard output. Without a
# terminal on either side the test runs in this plain shell; with a terminal
# on one side it runs in tmux. timeout proves that nothing waits.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
start_terminal

# The refusal of a program that ended with a given code, its standard error
# in err.txt and its standard output in out.txt (if it went to a file).
expect_refusal() {
    local program=$1 code=$2 what=$3
    [ "$code" != 124 ] || fail "$what: still running after 5 seconds"
    [ "$code" != 0 ] || fail "$what: exit code 0"
    [ "$(wc -l < "$WORK/err.txt")" = 1 ] && grep -q "^$program: .*terminal" "$WORK/err.txt" \
        || fail "$what: not one line on standard error: $(cat "$WORK/err.txt")"
    [ ! -s "$WORK/out.txt" ] || fail "$what: wrote to standard output: $(od -c "$WORK/out.txt" | head -5)"
}

# No terminal at all: standard input /dev/null, standard output a file or a
# pipe.
for program in tutor vedaz; do
    rm -f "$WORK/out.txt" "$WORK/err.txt"
    (cd "$WORK" && timeout 5 ./"$program" </dev/null >out.txt 2>err.txt)
    expect_refusal "$program" $? "$program, output to a file, no terminal"
    rm -f "$WORK/out.txt" "$WORK/err.txt"
    (cd "$WORK" && timeout 5 ./"$program" </dev/null 2>err.txt | cat > out.txt; exit "${PIPESTATUS[0]}")
    expect_refusal "$program" $? "$program, output to a pipe, no terminal"
done

# A terminal on one side only, run in tmux, the pane's output recorded. $T
# keeps the command lines short enough not to wrap; the code shows as CODE=.
# program   the command line, in the terminal
CASES='
tutor       $T ./tutor >out.txt 2>err.txt
tutor       $T ./tutor 2>err.txt | cat >out.txt
tutor       $T ./tutor </dev/null 2>err.txt
vedaz       $T ./vedaz >out.txt 2>err.txt
vedaz       $T ./vedaz 2>err.txt | cat >out.txt
vedaz       $T ./vedaz </dev/null 2>err.txt
'
keys "T='timeout --foreground 5'" Enter
while read -r program command <&3; do
    [ -n "$program" ] || continue
    rm -f "$WORK/out.txt" "$WORK/err.txt" "$WORK/pane.txt"
    clear_terminal
    tmux -L "$SOCKET" pipe-pane -o "cat > $WORK/pane.txt"
    keys "$command; echo CODE=\${PIPESTATUS[0]}" Enter
    wait_for "^CODE="
    for _ in $(seq 1 50); do
        grep -q "CODE=[0-9]" "$WORK/pane.txt" 2>/dev/null && break
        sleep 0.1
    done
    tmux -L "$SOCKET" pipe-pane
    code=$(pane_text | sed -n 's/^CODE=//p')
    what=${command#\$T }
    expect_refusal "$program" "$code" "$what"
    # What reached the terminal between the shell running the command and
    # printing its code: nothing (the shell's own bracketed-paste switch aside).
    written=$(python3 - "$WORK/pane.txt" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
rest = data[data.index(b"PIPESTATUS[0]}\r\n") + len(b"PIPESTATUS[0]}\r\n"):]
if rest.startswith(b"\x1b[?2004l\r"):
    rest = rest[len(b"\x1b[?2004l\r"):]
print(repr(rest[:rest.index(b"CODE=")])[2:-1])
PY
)
    [ -z "$written" ] || fail "$what: wrote to the terminal: $written"
    expect_all_restored "$what"
done 3<<< "$CASES"
