# A terminal smaller than 80 x 25 shows a notice and no crash; once large
# enough the screen is drawn whole. A larger one shows the screen at its top
# left.
source "$(dirname "$0")/lib.sh"
copy_course
start_terminal C.UTF-8 60 20
run ./tutor
wait_for "Aumente o terminal para 80 x 25"
keys g  # ignored while the screen cannot be seen
sleep 0.3
tmux -L "$SOCKET" resize-window -x 80 -y 25
wait_for "Seu monitor é VGA"
keys g
wait_for "Menu Principal"
tmux -L "$SOCKET" resize-window -x 100 -y 30
sleep 0.3
wait_for "Menu Principal"
pane_text | head -1 | grep -q "^      ╔" || fail "the screen is not at the top left"
keys 9 Enter
wait_for "EXIT=0"
