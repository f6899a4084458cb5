# SIGINT, SIGTERM and SIGHUP sent from outside end tutor at any moment: a
# window growing, a page walk, an exercise pause, the farewell. It ends with
# 255 (as Ctrl-C), 143 or 129 and leaves the terminal as the shell had it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
[ -f "$WORK/ESP_L01.250" ] && [ -f "$WORK/esp_E01.250" ] \
    || { echo "no lesson or exercise file built; 0 passed, 0 failed, 1 skipped"; exit 0; }
start_terminal

# moment            signal  exit code
CASES="
growth              INT     255
growth              TERM    143
growth              HUP     129
page_walk           INT     255
page_walk           TERM    143
page_walk           HUP     129
exercise_pause      INT     255
exercise_pause      TERM    143
exercise_pause      HUP     129
farewell            INT     255
farewell            TERM    143
farewell            HUP     129
"
run_signal_cases "$CASES"
echo "1 passed, 0 failed"
