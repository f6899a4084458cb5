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
# Ctrl-C in the quiz started from the shell ends the quiz alone.
keys clear Enter
start_tutor_at_title
keys 5
wait_for "KVIZARO"
keys C-c
wait_for "Menu Principal"
expect_no_screen "EXIT="
leave_tutor_at_title

# SIGTERM and SIGHUP end it too, with the terminal restored.
for signal in TERM HUP; do
    keys clear Enter
    run ./tutor
    wait_for "Seu monitor é VGA"
    shell_pid=$(tmux -L "$SOCKET" display-message -p '#{pane_pid}')
    pkill -"$signal" -P "$shell_pid" -x tutor
    [ "$signal" = TERM ] && wait_for "EXIT=143" || wait_for "EXIT=129"
    expect_terminal_restored
done
