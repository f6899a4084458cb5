# Every other signal whose default action ends a program (Ctrl-\ and SIGQUIT
# among them) restores the terminal before it takes that action: normal
# screen, cursor shown, line editing and echo on, and the program still
# dies of the signal, so the shell shows 128 + its number. At a growing
# window of tutor, at a quiz question, and in the quiz started from tutor
# (tutor then goes on).
#
# The terminal's shell is dash: bash puts back the modes of a job that dies
# of a signal, so under bash a program that leaves the terminal without
# echo would pass; dash leaves them as the program did.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
command -v dash > /dev/null || skip "no dash, the shell that leaves the modes as a dying program did"
copy_course
need_data_files esp_baz.reg
install_quiz_recorder
TERMINAL_SHELL="dash -i"
start_terminal

# moment            signal  exit code
CASES="
growth              QUIT    131
growth              USR1    138
growth              USR2    140
growth              PIPE    141
growth              ALRM    142
growth              TRAP    133
growth              ILL     132
growth              BUS     135
growth              FPE     136
growth              XCPU    152
growth              XFSZ    153
growth              VTALRM  154
growth              PROF    155
growth              SYS     159
growth              STKFLT  144
growth              PWR     158
growth              IO      157
quiz                QUIT    131
quiz                USR1    138
quiz                PIPE    141
quiz                ALRM    142
quiz_from_tutor     QUIT    131
quiz_from_tutor     USR2    140
"
run_signal_cases "$CASES"

# Ctrl-\ typed at the quiz is SIGQUIT from the keyboard.
clear_terminal
moment_quiz
keys 'C-\'
wait_for "EXIT=131"
expect_all_restored "Ctrl-\\ at a quiz question"
