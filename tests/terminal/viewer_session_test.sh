# Reading a lesson: the lesson chooser, lesson 7, page 2 by ENTER, back to
# the title screen.
source "$(dirname "$0")/lib.sh"
copy_course
need_data_files ESP_L07.250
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
