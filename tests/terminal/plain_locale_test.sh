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
wait_for "Menu Principal"
# The choosers' rows, their accents dropped; the number field stays in place.
keys 4
wait_for "La mistero de Jan 1\."
expect_row 7 "      x                 Escolha o numero da licao:   [  ]  (*) - p/sair    x"
expect_row 18 "x  Licao 11- Dialogo. Exercicios. La mistero de Jan 9.               x"
keys '*'
wait_for "Menu Principal"
keys 3
wait_for "Construcao de Palavras"
expect_row 17 "x  Licao 10- Construcao de Palavras e das Frases                     x"
keys '*'
wait_for "Menu Principal"
leave_tutor_at_title
