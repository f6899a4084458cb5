# How the programs end, besides the road, the file faults and Ctrl-C of the
# other tests: every way out of the quiz on its own gives exit code 0, and a
# quiz that fails inside the shell ends alone, told at the bottom of the
# screen, the shell going on with its title screen and a working keyboard
# after a key; the terminal is restored each time.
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
    pane_text | grep -A1 -F './vedaz ; echo EXIT=$?' | tail -1 | grep -qx "EXIT=0" \
        || fail "ends $ends: rows printed between the command and its exit code"
    expect_terminal_restored
done

# A quiz that fails inside the shell's option 5 is told, not hidden: the
# quiz's last screen (or, when the quiz is missing, the title screen) stays
# in view with a line at the bottom saying what happened; a key brings the
# whole title screen back, keys work at once, and the shell ends with 0.
# what | how the course is broken | what stays in view | the line at the bottom
FAILURES="
missing_bank | rm -f esp_baz.reg | Bancos de Palavras | O teste de vocabulário terminou com erro 2. Aperte uma tecla.
truncated_bank | head -c 100 esp_baz.reg > cut; mv cut esp_baz.reg | Bancos de Palavras | O teste de vocabulário terminou com erro 100. Aperte uma tecla.
missing_quiz | rm -f vedaz | Menu Principal | O teste de vocabulário (vedaz) não foi encontrado. Aperte uma tecla.
"
while IFS='|' read -r what how kept line <&3; do
    [ -n "$what" ] || continue
    copy_course
    (cd "$WORK" && eval "$how")
    rm -f "$WORK/err.txt"
    keys clear Enter
    run "./tutor 2>err.txt"
    wait_for "Seu monitor é VGA"
    keys g
    wait_for "Menu Principal"
    keys 5
    [ "$what" = missing_quiz ] || { wait_for "KVIZARO"; keys 1; }
    wait_for_text "$line"
    expect_row 25 "$line"
    expect_screen "$kept"
    expect_no_screen "EXIT="
    if [ "$what" = missing_quiz ]; then
        [ ! -s "$WORK/err.txt" ] || fail "$what: standard error holds: $(cat "$WORK/err.txt")"
    else
        expect_no_screen "Menu Principal"
        grep -q "^vedaz: run-time error [0-9]*: .*esp_baz.reg" "$WORK/err.txt" \
            || fail "$what: no error line of the quiz: $(cat "$WORK/err.txt")"
        [ "$(wc -l < "$WORK/err.txt")" = 1 ] || fail "$what: more than one line on standard error"
    fi
    keys x
    wait_for "Menu Principal"
    expect_no_screen "Aperte uma tecla"
    expect_no_screen "KVIZARO"
    keys 1
    wait_for "<01>"
    keys '*'
    leave_tutor_at_title
done 3<<< "$(echo "$FAILURES" | sed 's/ *| */|/g')"
