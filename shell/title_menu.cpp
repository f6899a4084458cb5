// The title screen and the main menu.
#include <string>

#include "codepage.h"
#include "console.h"
#include "shell.h"
#include "windows.h"

namespace {

struct WindowText {
    int window;  // 1 course title, 2 credits, 3 main menu, 4 motto
    int column, row;
    const char* text;
};

struct TitleWindow {
    int left, top, right, bottom, background;
};

const TitleWindow TITLE_WINDOWS[4] = {
    {7, 1, 76, 7, 2},
    {50, 9, 76, 20, 1},
    {7, 9, 40, 20, 1},
    {7, 22, 76, 24, 2},
};

// Every text of the title screen, in the order written.
const WindowText TITLE_TEXTS[] = {
    {1, 10, 2, " VERDALUMO               - O Idioma Internacional - versão 1.1 "},
    {1, 10, 4, " Curso livre de Esperanto para quem fala português do Brasil   "},
    {1, 10, 5, " Programas livres (licença MIT); textos livres (CC BY-SA 4.0)  "},
    {1, 10, 6, " Leia, estude, copie e compartilhe: o curso é de todos.        "},
    {2, 52, 11, "Créditos:              "},
    {2, 52, 13, "Equipe do VERDALUMO    "},
    {2, 52, 14, "Detalhes no README.md  "},
    {2, 52, 16, "Versão 1.1 - Novembro92"},
    {2, 52, 17, "Licenças no LICENSE    "},
    {3, 10, 9, " Menu Principal "},
    {3, 11, 11, "Como usar o programa? .(1)"},
    {3, 11, 13, "O que é o Esperanto? ..(2)"},
    {3, 11, 14, "Gramática..............(3)"},
    {3, 11, 15, "Exercícios.............(4)"},
    {3, 11, 16, "Vocabulário............(5)"},
    {3, 11, 17, "Sair para DOS..........(*)"},
    {3, 11, 19, "Escolha................[ ]"},
    {4, 10, 23, "       Sukceson al via lernado de la Internacia Lingvo !      "},
};

}  // namespace

void show_title_menu() {
    clear_screen();
    set_background(0);
    for (int window = 1; window <= 4; ++window) {
        const TitleWindow& box = TITLE_WINDOWS[window - 1];
        open_window_exploding(box.left, box.top, box.right, box.bottom, 15, box.background, 2);
        for (const WindowText& text : TITLE_TEXTS) {
            if (text.window == window) put_text(text.column, text.row, 14, 1, to_cp860(text.text));
        }
    }
    move_cursor(35, 19);
    int key = wait_key();
    write_text(std::string(1, static_cast<char>(key)));
    menu_choice = static_cast<int16_t>(key_number(key));
}
