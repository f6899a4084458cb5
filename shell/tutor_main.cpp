// tutor: the Esperanto course shell.
#include "console.h"
#include "run_time_error.h"
#include "shell.h"
#include "terminal.h"

int main() {
    set_program_name("tutor");
    start_terminal_console();
    int exit_code = run_tutor();
    finish_console();
    return exit_code;
}
