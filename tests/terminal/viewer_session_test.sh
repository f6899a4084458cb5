# Reading a lesson: the lesson chooser, lesson 7, page 2 by ENTER, back to
# the title screen.
source "$(dirname "$0")/lib.sh"
copy_course
[ -f "$WORK/ESP_L07.250" ] || { echo "no ESP_L07.250 built; 0 passed, 0 failed, 1 skipped"; exit 0; }
start_terminal
start_tutor_at_title
keys 3
wait_for "Escolha o número da lição"
keys 0 7
wait_for "<01>"
expect_screen "Comparativos"
keys Enter
wait_for "<02>"
keys '*'
wait_for "Escolha o número da lição"
keys '*'
leave_tutor_at_title
echo "1 passed, 0 failed"
