# The learner's whole road through both programs, once in a UTF-8 terminal
# and once without UTF-8: lesson 7 from the lesson chooser, two of its
# pages, a quiz run from the main menu with some answers right and one
# wrong, its result, and the farewell; exit code 0 and the terminal restored.
source "$(dirname "$0")/lib.sh"
copy_course
start_terminal
LESSON=$SOURCE_DIR/course/ESP_L07.txt

# The whole road with tutor started in a locale; the quiz it starts takes
# the same locale.
walk_road() {
    local locale=$1
    TERMINAL_LOCALE=$locale
    keys clear Enter
    run "LANG=$locale LC_ALL=$locale ./tutor"
    if [ "$locale" = C.UTF-8 ]; then
        wait_for "Seu monitor é VGA"
        keys g
    fi
    # Without UTF-8 the title screen comes without the letter-size question.
    wait_for "Menu Principal"
    expect_no_screen "Seu monitor"

    # Lesson 7 from the lesson chooser: its title box, page 1 and the page menu.
    keys 3
    wait_for_text "$(texts shown "Escolha o número da lição")"
    keys 7
    wait_for "\[7 \]"
    keys Enter
    wait_for "<01>"
    expect_row 2 "$(texts title "$LESSON")"
    expect_row 5 "<01>  $(texts line "$LESSON" 1)"
    expect_row 5 "Menu"
    expect_row 7 "<1>p01"
    expect_screen "<\*>Sai"
    expect_screen "p/cont"
    # The Esperanto letters: as themselves in UTF-8, "u^" and the like without.
    expect_screen_text "$(texts line "$LESSON" 1 esperanto)"
    if [ "$locale" = C.UTF-8 ]; then
        expect_no_screen "[cghjsuCGHJSU]\^"
    else
        expect_screen "[cghjsuCGHJSU]\^"
    fi

    # ENTER goes on to page 2; "*" leaves the viewer, "*" the chooser.
    keys Enter
    wait_for "<02>"
    expect_no_screen "<01>"
    expect_row 5 "<02>  $(texts line "$LESSON" 2)"
    expect_row 2 "$(texts title "$LESSON")"
    keys '*'
    wait_for_text "$(texts shown "Escolha o número da lição")"
    keys '*'
    wait_for "Menu Principal"

    # The quiz: bank 1, Esperanto words to answer in Portuguese; three right
    # and one wrong make 75 % shown (74.98), which grades REGULA.
    keys 5
    wait_for "KVIZARO"
    keys 1
    wait_for_text "$(texts shown "Escolha a sua opção")"
    keys 2
    QUIZ_RIGHT=0 QUIZ_ANSWERED=0
    answer_question right
    answer_question wrong
    answer_question right
    answer_question right
    wait_for_text "$(score_line 3 4)"
    keys S
    wait_for "Resultado Final"
    expect_row 9 "$(texts shown "Você acertou")  75 % em   4  $(texts shown "questões")"
    expect_row 10 "$(texts shown "Seu conceito é...") REGULA"
    keys Enter
    wait_for_text "$(texts shown "Escolha a sua opção")"

    # "*" ends the quiz; the shell draws its title screen again and "*"
    # there leads to the farewell.
    keys '*'
    wait_for "Menu Principal"
    expect_no_screen "EXIT="
    expect_no_screen "Significado de Palavras"
    keys '*'
    wait_for "Kiam eblos"
    keys Enter
    wait_for "EXIT=0"
    expect_terminal_restored
}

walk_road C.UTF-8
walk_road C
