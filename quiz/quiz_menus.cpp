// The quiz's main sequence: the title screen with the bank menu, the
// loading of the sample, and the mode menu that starts quiz runs.
#include <string>

#include "codepage.h"
#include "console.h"
#include "quiz.h"

AdapterKind quiz_adapter = AdapterKind::other;
int last_key = 0;

namespace {

std::string bank_file_chosen;

const ScreenRow TITLE_ROWS[] = {
    {RowKind::shade, ""},
    {RowKind::top, ""},
    {RowKind::box, ""},
    {RowKind::box, "        KVIZARO                                   "},
    {RowKind::box, ""},
    {RowKind::box, "                Versão: 1.1 - Out92               "},
    {RowKind::box, "    Curso livre VERDALUMO - equipe do projeto     "},
    {RowKind::box, ""},
    {RowKind::box, "   Programa livre, licença MIT: veja o LICENSE    "},
    {RowKind::box, ""},
    {RowKind::bottom, ""},
    {RowKind::shadow, ""},
    {RowKind::shade, ""},
    {RowKind::top, ""},
    {RowKind::box, "   Bancos de Palavras:       num.palavras:        "},
    {RowKind::box, "      (1) Geral 1 (Básico)       ", BoxWidth::menu, 0},
    {RowKind::box, "      (2) Geral 2 (Derivações)   ", BoxWidth::menu, 1},
    {RowKind::box, ""},
    {RowKind::box, ""},
    {RowKind::box, "      (S)air       Qual?                          "},
    {RowKind::bottom, ""},
    {RowKind::shadow, ""},
    {RowKind::shade, ""},
};

const ScreenRow MODE_ROWS[] = {
    {RowKind::shade, ""},
    {RowKind::shade, ""},
    {RowKind::top, ""},
    {RowKind::box, ""},
    {RowKind::box, "       Escolha a sua opção............  [ ]       "},
    {RowKind::box, ""},
    {RowKind::box, "  Significado de Palavras em Português  [1]       "},
    {RowKind::box, ""},
    {RowKind::box, "  Significado de Palavras em Esperanto  [2]       "},
    {RowKind::box, ""},
    {RowKind::box, "", BoxWidth::menu, -1, true},
    {RowKind::box, ""},
    {RowKind::box, "  Sair                                  [*]       "},
    {RowKind::box, ""},
    {RowKind::bottom, ""},
    {RowKind::shadow, ""},
    {RowKind::shade, ""},
};

void show_quiz_title() {
    clear_screen();
    new_line();
    write_rows(TITLE_ROWS);
}

// The mode menu; with the memory on, the bank's memory is read again first,
// so that its row 13 counts what another quiz answered meanwhile.
void show_mode_menu() {
    if (quiz_memory_on()) load_bank_memory(bank_file_chosen);
    clear_screen();
    new_line();
    new_line();
    write_rows(MODE_ROWS);
}

// The screen of the option that has no content yet.
void show_not_available() {
    clear_screen();
    write_text(to_cp860(" Ainda não está disponível tal opção "));
    new_line();
    wait_enter();
}

// Waits on the bank menu for a bank key or a leave key.
int read_bank_key() {
    move_cursor(40, 21);
    last_key = wait_key_in("123456789Ss*");
    return last_key;
}

// One pass of the mode menu; false when the learner leaves the quiz.
bool run_mode_menu() {
    clear_screen();
    show_mode_menu();
    move_cursor(56, 7);
    last_key = wait_key();
    int option = key_number(last_key);
    if (option == 1 || option == 2) {
        QuizDirection direction = option == 1 ? QuizDirection::ask_portuguese : QuizDirection::ask_esperanto;
        QuizRunEnd end = run_quiz(direction);
        remember_quiz_run(direction, end);
        show_final_result(end);
        if (last_key == '*') last_key = ' ';  // a quiz run never ends the program
    } else if (option == 3 && quiz_memory_on()) {
        run_review();
    } else if (option == 3) {
        show_not_available();
    } else if (option == 4) {
        last_key = '*';
    }
    return last_key != '*';
}

}  // namespace

void show_sample_count(const std::string& file_name, int entry) {
    move_cursor(40, 21);
    write_text(file_name + " " + std::to_string(entry));
}

int run_vedaz() {
    set_background(1);
    set_foreground(14);
    quiz_adapter = adapter_kind_for_code(detect_adapter_code());
    show_quiz_title();
    int key = read_bank_key();
    if (key != 'S' && key != 's' && key != '*') {
        seed_quiz_generator();
        bank_file_chosen = WORD_BANKS[key_number(key) == 1 ? 0 : 1].file_name;
        load_quiz_sample(bank_file_chosen, quiz_adapter, show_sample_count);
        while (run_mode_menu()) {
        }
    }
    clear_screen();
    set_background(0);
    set_foreground(15);
    return 0;
}
