# tutor in a real terminal: the question, the title screen, the farewell,
# exit code 0, the terminal restored and the farewell still in view.
source "$(dirname "$0")/lib.sh"
copy_course
start_terminal
start_tutor_at_title
wait_for "Sukceson al via lernado"
keys 9
wait_for "Kiam eblos"
keys a b c Enter
wait_for "EXIT=0"
expect_screen "Kiam eblos, ne forgesu studi denove la Internacian Lingvon"
expect_screen "^abc"
expect_terminal_restored
