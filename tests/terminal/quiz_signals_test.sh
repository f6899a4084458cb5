# SIGINT, SIGTERM and SIGHUP sent from outside end the quiz at a question
# with 255, 143 or 129 and leave the terminal in order, whether the quiz runs
# from the shell or from tutor; from tutor, tutor then draws its title screen
# again and goes on. A hangup of the whole job ends the quiz and tutor, and
# so does a SIGTERM or SIGHUP sent to tutor alone.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
[ -f "$WORK/esp_baz.reg" ] || { echo "no esp_baz.reg built; 0 passed, 0 failed, 1 skipped"; exit 0; }
install_quiz_recorder
start_terminal

# moment            signal  exit code
CASES="
quiz                INT     255
quiz                TERM    143
quiz                HUP     129
quiz_from_tutor     INT     255
quiz_from_tutor     TERM    143
quiz_from_tutor     HUP     129
"
while read -r moment signal code <&3; do
    [ -n "$moment" ] || continue
    clear_terminal
    "moment_$moment"
    kill -"$signal" "$TARGET"
    if [ "$moment" = quiz_from_tutor ]; then
        expect_quiz_code "$code" "SIG$signal at $moment"
        wait_for "Menu Principal"
        expect_no_screen "EXIT="
        # The keyboard reaches tutor again: the first introductory text.
        keys 1
        wait_for "<01>"
        keys '*'
        leave_tutor_at_title
    else
        wait_for "EXIT=$code"
    fi
    expect_all_restored "SIG$signal at $moment"
done 3<<< "$CASES"

# A hangup, as when the terminal closes, reaches every process of the job:
# the quiz ends with 129, then tutor does too without waiting for a key.
clear_terminal
moment_quiz_from_tutor
kill -HUP -- -"$(ps -o pgid= -p "$TUTOR" | tr -d ' ')"
expect_quiz_code 129 "a hangup of the job"
wait_for "EXIT=129"
expect_all_restored "a hangup of the job"

# SIGTERM or SIGHUP to tutor alone, while the quiz runs, is passed on: the
# quiz ends at once, and tutor after it with the same code.
for signal in TERM HUP; do
    clear_terminal
    open_quiz_from_tutor ./tutor
    kill -"$signal" "$TUTOR"
    [ "$signal" = TERM ] && wait_for "EXIT=143" || wait_for "EXIT=129"
    expect_all_restored "SIG$signal to tutor alone while the quiz runs"
done
echo "1 passed, 0 failed"
