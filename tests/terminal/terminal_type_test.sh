# A terminal whose type the programs cannot look up (TERM unknown, or not
# set), or one that cannot place the cursor (dumb), cannot be driven: each
# program refuses at once with one line on standard error and a non-zero
# exit code, and leaves the terminal's modes
# as they were.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
start_terminal

# program   how the terminal type is set
CASES="
tutor       TERM=no-such-terminal
tutor       -u TERM
vedaz       TERM=no-such-terminal
vedaz       -u TERM
tutor       TERM=dumb
vedaz       TERM=dumb
"
while read -r program setting <&3; do
    [ -n "$program" ] || continue
    what="$program with env $setting"
    rm -f "$WORK/err.txt"
    clear_terminal
    run "env $setting timeout --foreground 5 ./$program 2>err.txt"
    # The exit code as echoed, not the "EXIT=$?" of the typed command.
    wait_for "^EXIT=[0-9]"
    code=$(pane_text | sed -n 's/^EXIT=\([0-9]*\)$/\1/p' | tail -1)
    [ "$code" != 124 ] || fail "$what: still running after 5 seconds"
    [ "$code" != 0 ] || fail "$what: exit code 0"
    [ "$(wc -l < "$WORK/err.txt")" = 1 ] && grep -q "^$program: .*terminal" "$WORK/err.txt" \
        || fail "$what: not one line on standard error: $(cat "$WORK/err.txt")"
    expect_all_restored "$what"
done 3<<< "$CASES"
