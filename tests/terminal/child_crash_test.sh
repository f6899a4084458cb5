# The quiz that tutor starts may crash or be killed: tutor says so on the
# bottom row, below what the quiz left, and after a key draws its title
# screen again, its keyboard works, and it ends normally with 0 and the
# terminal restored. The quiz is first the real vedaz killed with SIGKILL at
# its bank menu, which leaves the terminal in the quiz's own modes, then
# small scripts that die by a signal of their own, the last one after
# leaving the terminal raw, on the alternate screen, the cursor hidden.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
start_terminal

# After the quiz has died by a signal: the line that tells it, then on a key
# the same title screen as before option 5, the first introductory text on
# "1", then the farewell and exit code 0.
expect_tutor_goes_on() {
    local what=$1 title=$2 signal=$3
    local told="O teste de vocabulário foi interrompido pelo sinal $signal. Aperte uma tecla."
    wait_for_text "$told"
    expect_row 25 "$told"
    expect_no_screen "Menu Principal"
    keys x
    wait_for_exact "$title" "$what: tutor's title screen"
    keys 1
    wait_for "<01>"
    keys '*'
    leave_tutor_at_title
    expect_all_restored "$what"
}

# The real quiz, killed from outside at its bank menu.
clear_terminal
start_tutor_at_title
settle_screen
title=$SETTLED
find_program tutor
tutor=$PID
keys 5
wait_for "KVIZARO"
find_program vedaz "$tutor"
kill -KILL "$PID"
expect_screen "Bancos de Palavras"
expect_tutor_goes_on "the quiz killed with SIGKILL" "$title" 9

# A quiz that dies by a signal of its own; each one first writes quiz-ran.txt.
# name            signal  what the quiz does
QUIZZES="
segv              11      kill -SEGV \$\$
abort             6       kill -ABRT \$\$
kill              9       kill -KILL \$\$
broken_terminal   9       stty raw -echo; printf '\\033[?1049h\\033[?25l'; kill -KILL \$\$
"
while read -r name signal action <&3; do
    [ -n "$name" ] || continue
    printf '#!/bin/sh\n: > quiz-ran.txt\n%s\n' "$action" > "$WORK/vedaz"
    chmod +x "$WORK/vedaz"
    rm -f "$WORK/quiz-ran.txt"
    clear_terminal
    start_tutor_at_title
    settle_screen
    keys 5
    for _ in $(seq 1 50); do
        [ -e "$WORK/quiz-ran.txt" ] && break
        sleep 0.1
    done
    [ -e "$WORK/quiz-ran.txt" ] || fail "$name: tutor never started the quiz"
    expect_tutor_goes_on "a quiz that dies ($name)" "$SETTLED" "$signal"
done 3<<< "$QUIZZES"

