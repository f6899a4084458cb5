# Ctrl-C ends a program at once with exit code 255 and leaves the terminal
# in order; while the quiz runs from the shell, Ctrl-C ends only the quiz.
source "$(dirname "$0")/lib.sh"
copy_course
start_terminal
run ./tutor
wait_for "Seu monitor é VGA"
keys C-c
wait_for "EXIT=255"
expect_terminal_restored

keys clear Enter
run ./vedaz
wait_for "KVIZARO"
keys C-c
wait_for "EXIT=255"
expect_terminal_restored
echo "1 passed, 0 failed"
