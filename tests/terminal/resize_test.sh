# At each of the main screens, shrinking the terminal below 80 x 25 shows the
# size notice; a key typed meanwhile does nothing; back at 80 x 25 the whole
# screen is drawn again exactly as it was, colours and cursor included. So
# is a screen whose windows were growing when the terminal shrank. The walk
# goes through both programs in one run of tutor, so the quiz's screens are
# checked as tutor starts it, and tutor's own title screen after the quiz
# saw the resizes. (terminal_size_test starts in a small terminal.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
need_data_files ESP_L01.250 esp_E01.250 esp_baz.reg
start_terminal

# At a screen waiting for a key: shrinks the terminal, types a key that would
# act on this screen, and grows the terminal back.
check_shrink() {
    local what=$1 key=$2 before
    settle_screen
    before=$SETTLED
    tmux -L "$SOCKET" resize-window -x 60 -y 20
    wait_for "Aumente o terminal para 80 x 25."
    wait_for "(agora: 60 x 20)"
    keys "$key"
    wait_keys_read  # the key came while the terminal was small
    tmux -L "$SOCKET" resize-window -x 80 -y 25
    wait_for_exact "$before" "$what, after the terminal was small"
}

run ./tutor
wait_for "Seu monitor é VGA"
check_shrink "the letter-size question" g
keys g
wait_for "Sukceson al via lernado"
check_shrink "the title screen" 3
title=$SETTLED

keys 3
wait_for "Escolha o número da lição"
check_shrink "the lesson chooser" '*'
chooser=$SETTLED
# Shrunk while the chooser's windows grow (once the title is wiped), the
# chooser comes out whole once the terminal is large again.
keys '*'
wait_for "Sukceson al via lernado"
settle_screen
keys 3
wait_for_gone "Menu Principal"
tmux -L "$SOCKET" resize-window -x 60 -y 20
wait_for "Aumente o terminal para 80 x 25."
tmux -L "$SOCKET" resize-window -x 80 -y 25
wait_for_exact "$chooser" "the lesson chooser, shrunk while growing"
keys 0 1
wait_for "<01>"
check_shrink "a lesson page" Enter
keys '*'
wait_for "Escolha o número da lição"
keys '*'
wait_for "Sukceson al via lernado"

keys 4
wait_for "La mistero de Jan 1\."
keys 0 1
wait_for "aperte ENTER"
check_shrink "an exercise pause" Enter
# Every line of the page waits for a key; then the page menu.
for _ in $(seq 1 60); do
    pane_text | grep -q "<\*>Sai" && break
    keys Enter
    wait_keys_read
done
wait_for "<\*>Sai"
keys '*'
wait_for "La mistero de Jan 1\."
keys '*'
wait_for "Sukceson al via lernado"

keys 5
wait_for "KVIZARO"
check_shrink "the quiz's title screen" S
keys 1
wait_for "Escolha a sua opção"
keys 2
wait_for "Kion signifas"
check_shrink "a quiz question" 1
keys S
wait_for "Resultado Final"
check_shrink "the quiz result" Enter
keys Enter
wait_for "Escolha a sua opção"
keys '*'
wait_for_exact "$title" "tutor's title screen after the quiz"

keys 9
wait_for "Kiam eblos"
check_shrink "the farewell" Enter
keys Enter
wait_for "EXIT=0"
expect_all_restored "the end after the resizes"
