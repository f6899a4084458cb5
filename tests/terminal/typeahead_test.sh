# Keys typed while windows are still growing are kept: a learner who knows
# the way types it all at once and lands where the keys lead.
source "$(dirname "$0")/lib.sh"
copy_course
start_terminal
run ./tutor
wait_for "Seu monitor é VGA"
# The letter size, the lesson chooser and lesson 7, typed in one go.
keys g 3 7 Enter
wait_for "<01>"
expect_screen "Lição 7 - Comparativos"
# Leave the viewer and the chooser, and at once the farewell, all typed ahead.
keys '*' '*' 9 Enter
wait_for "EXIT=0"
expect_terminal_restored
