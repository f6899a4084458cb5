# A quiz from the shell's option 5: a bank, a few questions, "S", the
# result screen, back to the shell's title screen.
source "$(dirname "$0")/lib.sh"
copy_course
need_data_files esp_baz.reg
start_terminal
start_tutor_at_title
open_quiz_from_title 1 2
wait_for "Kion signifas"
expect_screen "Poentoj:   0   en   0  -      0 %"
keys 1
wait_for "!!! \(Korekte\|Erare\) !!!"
keys Enter
wait_for "Poentoj:   [01]   en   1"
keys 2
wait_for "!!! \(Korekte\|Erare\) !!!"
keys Enter
wait_for "en   2"
keys S
wait_for "Resultado Final"
expect_screen "em   2  questões"
keys Enter
wait_for "Escolha a sua opção"
keys '*'
leave_tutor_at_title
