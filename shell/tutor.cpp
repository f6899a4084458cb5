// The shell's start-up, main loop and farewell.
#include <cctype>
#include <string>

#include "child_program.h"
#include "codepage.h"
#include "console.h"
#include "shell.h"
#include "windows.h"

AdapterKind shell_adapter = AdapterKind::other;
int16_t menu_choice = 0;
std::vector<std::string> quiz_options;

namespace {

// The quiz program beside the shell.
const char* const QUIZ_PROGRAM = "vedaz";

// The one-line box that the letter-size question and the farewell use.
void open_message_box(const std::string& message) {
    open_window_exploding(7, 7, 76, 9, 15, 2, 2);
    put_text(10, 8, 14, 1, to_cp860(message));
}

// Lets a font program give the console the Esperanto letter shapes: on VGA
// the learner chooses large or small letters.
void start_font_program() {
    if (shell_adapter == AdapterKind::vga) {
        clear_screen();
        open_message_box("Seu monitor é VGA. Você quer letras grandes(g) ou pequenas(p)? ");
        move_cursor(75, 8);
        int key = std::toupper(wait_key());
        start_child(key == 'G' ? "esp_vga.com" : "esp_vgac.com");
    } else if (shell_adapter == AdapterKind::ega) {
        start_child("esp_ega.com");
    }
}

// A line that tells the learner what happened to the quiz.
std::string quiz_notice(const std::string& what_happened) {
    return to_cp860("O teste de vocabulário " + what_happened + ". Aperte uma tecla.");
}

// The line for a quiz that failed: its exit code or the signal that killed
// it, told below the quiz's last screen.
std::string quiz_failure_line(const ChildEnd& end) {
    return quiz_notice(end.signal != 0 ? "foi interrompido pelo sinal " + std::to_string(end.signal)
                                       : "terminou com erro " + std::to_string(end.exit_code));
}

// Starts the quiz. A quiz that fails, or is missing, is told on the bottom
// row and a key is waited for before the title screen comes back, so the
// learner sees why the menu returns.
void start_quiz() {
    ChildEnd end = start_child(QUIZ_PROGRAM, quiz_failure_line, quiz_options);
    if (end.started) return;
    move_cursor(1, 25);
    write_text(quiz_notice("(" + std::string(QUIZ_PROGRAM) + ") não foi encontrado"));
    wait_key();
}

// Acts on one main menu choice; every action ends on a new title screen.
void act_on_menu_choice() {
    switch (menu_choice) {
        case 1: LessonViewer("Esp_Uso.250"); break;
        case 2: LessonViewer("Esp_I.250"); break;
        case 3:
            clear_screen();
            run_lesson_chooser();
            break;
        case 4:
            clear_screen();
            run_exercise_chooser();
            break;
        case 5: start_quiz(); break;
        default: return;
    }
    show_title_menu();
}

void say_farewell() {
    clear_screen();
    open_message_box("  Kiam eblos, ne forgesu studi denove la Internacian Lingvon !  ");
    move_cursor(1, 10);
    wait_enter();
}

}  // namespace

int run_tutor() {
    clear_screen();
    set_background(0);
    shell_adapter = adapter_kind_for_code(detect_adapter_code());
    start_font_program();
    show_title_menu();
    for (;;) {
        act_on_menu_choice();
        if (menu_choice == 0 || menu_choice > 5) menu_choice = 6;
        if (menu_choice == 6) break;
    }
    say_farewell();
    return 0;
}
