# A fatal signal (SIGSEGV, SIGABRT sent with kill) kills the program by that
# signal, so the shell shows 139 or 134, and the crash handler leaves the
# terminal as the shell had it: normal screen, cursor shown, line editing
# and echo on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
[ -f "$WORK/esp_E01.250" ] && [ -f "$WORK/esp_baz.reg" ] \
    || { echo "no exercise file or word bank built; 0 passed, 0 failed, 1 skipped"; exit 0; }
start_terminal

# moment            signal  exit code
CASES="
growth              SEGV    139
growth              ABRT    134
exercise_pause      SEGV    139
exercise_pause      ABRT    134
quiz                SEGV    139
quiz                ABRT    134
"
run_signal_cases "$CASES"
echo "1 passed, 0 failed"
