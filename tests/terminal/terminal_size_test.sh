# A terminal smaller than 80 x 25 shows a notice and no crash; keys typed
# meanwhile are dropped; once large enough the screen is drawn whole. A
# larger one shows the screen at its top left.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
start_terminal C.UTF-8 60 20
run "$WORK/tutor"
wait_for "Aumente o terminal para 80 x 25"
keys g  # dropped while the screen cannot be seen: the question stays
wait_keys_read "$WORK/tutor"
tmux -L "$SOCKET" resize-window -x 80 -y 25
wait_for "Seu monitor é VGA"
keys g
wait_for "Menu Principal"
tmux -L "$SOCKET" resize-window -x 100 -y 30
# The farewell, asked for once tutor's own terminal has the new size, is
# drawn after it.
size_is() { [ "$(stty size < "$(terminal_of "$WORK/tutor")")" = "$1" ]; }
poll_until "tutor's terminal never became 100 x 30" size_is "30 100"
keys 9
wait_for "Kiam eblos"
pane_text | sed -n 8p | grep -q "^      ║    Kiam eblos" || fail "the farewell is not at the top left"
keys Enter
wait_for "EXIT=0"
