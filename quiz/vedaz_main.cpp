// vedaz: the vocabulary quiz of the Esperanto course.
#include "console.h"
#include "quiz.h"
#include "run_time_error.h"
#include "terminal.h"

int main() {
    set_program_name("vedaz");
    start_terminal_console();
    int exit_code = run_vedaz();
    finish_console();
    return exit_code;
}
