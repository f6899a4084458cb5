# Ctrl-Z stops a program as the shell expects: the terminal is back in its
# normal modes while the program is stopped (normal screen, cursor shown,
# line editing and echo), and after fg the screen is exactly as it was,
# colours and cursor included. At tutor's title screen, in the viewer, in a
# quiz question, and in a quiz question with the quiz started from tutor,
# where tutor must leave the screen to the quiz.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
need_data_files esp_baz.reg
start_terminal

# Stops the program at a settled screen, checks the terminal while it is
# stopped, and brings it back with fg; the fg's exit code shows at the end.
stop_and_go_on() {
    local what=$1 before
    settle_screen
    before=$SETTLED
    keys C-z
    wait_for "Stopped"
    expect_all_restored "$what, while stopped"
    keys "fg; echo EXIT=\$?" Enter
    wait_for_exact "$before" "$what, after fg"
}

clear_terminal
keys ./tutor Enter
wait_for "Seu monitor é VGA"
keys g
wait_for "Sukceson al via lernado"
stop_and_go_on "tutor's title screen"
keys 1
wait_for "<01>"
stop_and_go_on "the viewer"
keys '*'
leave_tutor_at_title

clear_terminal
keys ./vedaz Enter
at_first_question
stop_and_go_on "a quiz question"
keys C-c
wait_for "EXIT=255"
expect_all_restored "the quiz ended after fg"

clear_terminal
keys ./tutor Enter
wait_for "Seu monitor é VGA"
keys g
wait_for "Sukceson al via lernado"
keys 5
at_first_question
stop_and_go_on "a quiz question, the quiz started from tutor"
# The question still answers to the keyboard: the quiz goes on, then tutor.
end_quiz_and_tutor
