# In a terminal without UTF-8 the shell asks no letter-size question, draws
# its screens with the terminal's own line characters and shows the letter
# notation as written.
source "$(dirname "$0")/lib.sh"
copy_course
start_terminal C
run ./tutor
wait_for "Menu Principal"
expect_no_screen "Seu monitor"
expect_screen "Versao 1.1 - Novembro92"
expect_screen "Gramatica..............(3)"
expect_screen "Exercicios.............(4)"
keys 1
wait_for "<01>"
keys '*'
leave_tutor_at_title
