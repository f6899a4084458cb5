// The lesson and exercise choosers: a list of the twelve lessons and a
// two-character field where the learner types a lesson number.
#include "choosers.h"

#include <cctype>
#include <cstdio>

#include "codepage.h"
#include "console.h"
#include "shell.h"
#include "windows.h"

namespace {

struct ChooserScreen {
    const char* heading;
    const char* prefix;
    const char* rows[13];  // rows 7 to 19 of the list window
};

const ChooserScreen LESSONS = {
    " V E R D A L U M O                      -        Lições        ",
    "ESP_L",
    {
        "                Escolha o número da lição:  [  ]  (*) - p/sair ",
        "Lição 1 - Pronúncia do Esperanto                               ",
        "Lição 2 - Substantivos, Adjetivos, Advérbios, Verbos, Artigo   ",
        "Lição 3 - Nomes Próprios, Gênero, Pronomes                     ",
        "Lição 4 - A Oração em Esperanto; o Acusativo                   ",
        "Lição 5 - Numerais, Meses, Anos e Horas                        ",
        "Lição 6 - Os Correlativos                                      ",
        "Lição 7 - Comparativos                                         ",
        "Lição 8 - Os Particípios Ativos                                ",
        "Lição 9 - Os Particípios Passivos                              ",
        "Lição 10- Construção de Palavras e das Frases                  ",
        "Lição 11- As 16 Regras Fundamentais da Gramática do Esperanto  ",
        "Lição 12- A Literatura                                         ",
    },
};

const ChooserScreen EXERCISES = {
    " V E R D A L U M O                      -     Exercícios       ",
    "esp_E",
    {
        "               Escolha o número da lição:   [  ]  (*) - p/sair ",
        "Lição 1 - Exercícios de Pronúncia.                             ",
        "Lição 2 - Diálogo. Exercícios.                                 ",
        "Lição 3 - Diálogo. Exercícios. La mistero de Jan 1.            ",
        "Lição 4 - Diálogo. Exercícios. La mistero de Jan 2.            ",
        "Lição 5 - Diálogo. Exercícios. La mistero de Jan 3.            ",
        "Lição 6 - Diálogo. Exercícios. La mistero de Jan 4.            ",
        "Lição 7 - Diálogo. Exercícios. La mistero de Jan 5.            ",
        "Lição 8 - Diálogo. Exercícios. La mistero de Jan 6.            ",
        "Lição 9 - Diálogo. Exercícios. La mistero de Jan 7.            ",
        "Lição 10- Diálogo. Exercícios. La mistero de Jan 8.            ",
        "Lição 11- Diálogo. Exercícios. La mistero de Jan 9.            ",
        "Lição 12- Exercícios Finais.                                    ",
    },
};

// Reads a lesson number of one or two keys into the field; refused
// entries are blanked without a message.
int16_t read_lesson_number() {
    for (;;) {
        move_cursor(55, 7);
        write_text("  ");
        move_cursor(55, 7);
        int key = wait_key();
        std::string number_entry(1, static_cast<char>(key));
        write_text(number_entry);
        if (key == '*' || key == CHAR_ENTER) return LEAVE_NUMBER;
        int second = wait_key();
        if (second != CHAR_ENTER) {
            std::string typed(1, static_cast<char>(second));
            write_text(typed);
            number_entry += typed;
        }
        long number = entry_number(number_entry);
        if (number >= 1 && number <= 12) return static_cast<int16_t>(number);
    }
}

int16_t show_chooser(const ChooserScreen& screen) {
    clear_screen();
    set_background(0);
    open_window_exploding(7, 2, 76, 4, 15, 2, 2);
    put_text(10, 3, 14, 1, to_cp860(screen.heading));
    open_window_exploding(7, 6, 76, 20, 15, 2, 2);
    for (int i = 0; i < 13; ++i) put_text(10, 7 + i, 14, 1, to_cp860(screen.rows[i]));
    open_window_exploding(7, 22, 76, 24, 15, 2, 2);
    put_text(10, 23, 14, 1, to_cp860("       Sukceson al via lernado de la Internacia Lingvo !      "));
    return read_lesson_number();
}

void run_chooser(const ChooserScreen& screen) {
    for (;;) {
        int16_t number = show_chooser(screen);
        if (number == LEAVE_NUMBER) return;
        LessonViewer(lesson_file_name(screen.prefix, number));
    }
}

}  // namespace

std::string lesson_file_name(const std::string& prefix, int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return prefix + digits + ".250";
}

long entry_number(const std::string& entry) {
    size_t at = entry.find_first_not_of(' ');
    if (at == std::string::npos) return 0;
    bool negative = false;
    if (entry[at] == '+' || entry[at] == '-') negative = entry[at++] == '-';
    bool hexadecimal = at < entry.size() && entry[at] == '$';
    if (hexadecimal) ++at;
    if (at == entry.size()) return 0;
    long value = 0;
    for (; at < entry.size(); ++at) {
        int ch = static_cast<unsigned char>(entry[at]);
        if (hexadecimal && std::isxdigit(ch)) {
            value = value * 16 + (std::isdigit(ch) ? ch - '0' : std::tolower(ch) - 'a' + 10);
        } else if (!hexadecimal && std::isdigit(ch)) {
            value = value * 10 + (ch - '0');
        } else {
            return 0;
        }
    }
    return negative ? -value : value;
}

void run_lesson_chooser() { run_chooser(LESSONS); }

void run_exercise_chooser() { run_chooser(EXERCISES); }
