# How the programs end, besides the road, the file faults and Ctrl-C of the
# other tests: every way out of the quiz on its own gives exit code 0, and a
# quiz that fails inside the shell ends alone, the shell going on with its
# title screen and a working keyboard; the terminal is restored each time.
source "$(dirname "$0")/lib.sh"
copy_course
start_terminal

# The quiz on its own: the key on the bank menu, then the key on the mode
# menu (none when the bank menu already ends it). Each end clears the screen.
for ends in "s" "S" "*" "1 4" "1 *" "2 *"; do
    read -r bank_key mode_key <<< "$ends"
    keys clear Enter
    run ./vedaz
    wait_for "KVIZARO"
    keys "$bank_key"
    if [ -n "$mode_key" ]; then
        wait_for "Escolha a sua opção"
        keys "$mode_key"
    fi
    wait_for "EXIT=0"
    expect_no_screen "KVIZARO"
    expect_no_screen "Escolha a sua opção"
    # The quiz ends on a blank screen, which is not printed into the
    # terminal's history: the shell's next line follows the command.
    screen | grep -A1 -F './vedaz ; echo EXIT=$?' | tail -1 | grep -qx "EXIT=0" \
        || fail "ends $ends: rows printed between the command and its exit code"
    expect_terminal_restored
done

# A missing bank while the quiz runs from the shell's option 5: the quiz
# stops with run-time error 2, the shell draws its whole title screen again
# (nothing of the quiz left), keys work at once, and the shell ends with 0.
keys clear Enter
rm -f "$WORK/esp_baz.reg"
run "./tutor 2>err.txt"
wait_for "Seu monitor é VGA"
keys g
wait_for "Menu Principal"
keys 5
wait_for "KVIZARO"
keys 1
wait_for "Menu Principal"
expect_no_screen "KVIZARO"
expect_no_screen "EXIT="
grep -q "^vedaz: run-time error 2: .*esp_baz.reg" "$WORK/err.txt" \
    || fail "the quiz did not stop with error 2: $(cat "$WORK/err.txt")"
[ "$(wc -l < "$WORK/err.txt")" = 1 ] || fail "more than one line on standard error: $(cat "$WORK/err.txt")"
keys 1
wait_for "<01>"
keys '*'
leave_tutor_at_title
