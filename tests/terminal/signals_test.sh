# A signal sent from outside ends a program at any moment and leaves the
# terminal as the shell had it: normal screen, cursor shown, line editing and
# echo on. SIGINT, SIGTERM and SIGHUP end it with 255 (as Ctrl-C), 143 or
# 129; a fatal signal (SIGSEGV, SIGABRT sent with kill) kills it by that
# signal, so the shell shows 139 or 134, the crash handler having restored
# the terminal. The quiz started from tutor ends alone: tutor draws its title
# screen again and goes on. A hangup of the whole job ends the quiz and
# tutor, and so does a SIGTERM or SIGHUP sent to tutor alone.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
need_data_files ESP_L01.250 esp_E01.250 esp_baz.reg
install_quiz_recorder
start_terminal

# moment            signal  exit code
CASES="
growth              INT     255
growth              TERM    143
growth              HUP     129
growth              SEGV    139
growth              ABRT    134
page_walk           INT     255
page_walk           TERM    143
page_walk           HUP     129
exercise_pause      INT     255
exercise_pause      TERM    143
exercise_pause      HUP     129
exercise_pause      SEGV    139
exercise_pause      ABRT    134
farewell            INT     255
farewell            TERM    143
farewell            HUP     129
quiz                INT     255
quiz                TERM    143
quiz                HUP     129
quiz                SEGV    139
quiz                ABRT    134
quiz_from_tutor     INT     255
quiz_from_tutor     TERM    143
quiz_from_tutor     HUP     129
quiz_from_tutor     SEGV    139
quiz_from_tutor     ABRT    134
"
run_signal_cases "$CASES"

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
