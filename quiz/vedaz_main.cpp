// vedaz: the vocabulary quiz of the Esperanto course.
#include "command_line.h"
#include "console.h"
#include "hearing.h"
#include "program_directory.h"
#include "quiz.h"
#include "run_time_error.h"
#include "terminal.h"

namespace {

// What "vedaz --help" prints, in Portuguese and in English.
const char* const VEDAZ_USAGE = R"(vedaz - teste de vocabulário do curso de Esperanto VERDALUMO
vedaz - the vocabulary quiz of the VERDALUMO Esperanto course

Uso / usage: vedaz [--ouvir] [--lembrar | --sem-memoria]
             vedaz --progresso | --help | --version

Sem opções abre o teste num terminal de pelo menos 80 x 25: dois bancos de
palavras, até 100 perguntas de múltipla escolha nos dois sentidos, placar e
nota. O curso (tutor) o abre pela opção 5 do menu. / Without options it
starts the quiz in a terminal of at least 80 x 25: two word banks, up to 100
multiple-choice questions either way, a score and a grade. The course
(tutor) starts it from option 5 of its menu.

  --lembrar      guarda cada resposta e traz de volta as palavras erradas na
                 opção 3 do menu, nos dias que o FSRS marca / keeps every
                 answer and brings missed words back on option 3, on the
                 days FSRS schedules them ($XDG_STATE_HOME/verdalumo, ou
                 ~/.local/state/verdalumo)
  --sem-memoria  nada é lido nem guardado (vence --lembrar) / nothing is
                 read or kept (wins over --lembrar)
  --progresso    mostra o que a memória guarda, sem abrir tela / prints what
                 the memory holds, without opening a screen
  --ouvir        fala as palavras em Esperanto na voz eo do espeak-ng: a
                 perguntada, ou a certa depois da resposta; precisa de
                 libespeak-ng1, espeak-ng-data e pw-play, paplay ou aplay
                 (sem eles: uma linha diz o que falta, saída 2) / speaks the
                 Esperanto words with espeak-ng's eo voice: the asked one, or
                 the right one after the answer; needs libespeak-ng1,
                 espeak-ng-data and pw-play, paplay or aplay (without them:
                 one line says what is missing, exit 2)

Teclas / keys:
  bancos / word banks   1 Geral 1 (Básico), 2 Geral 2 (Derivações); S ou * sai
                        / leaves
  modo / mode           1 palavra em português / a Portuguese word,
                        2 palavra em Esperanto / an Esperanto word,
                        3 revisão / review (--lembrar); * ou 4 sai
  pergunta / question   1, 2 ou 3 responde / answers; S ou * termina / ends;
                        depois / then any key
  resultado / result    ENTER volta ao modo / back to the mode menu
  Ctrl-C                termina já / ends at once

)";

}  // namespace

int main(int argc, char** argv) {
    HearingRequest hearing = hearing_request(argc, argv);
    bool remember = take_option(argc, argv, "--lembrar");
    bool forget = take_option(argc, argv, "--sem-memoria");
    bool progress = take_option(argc, argv, "--progresso");
    std::string usage = VEDAZ_USAGE + file_lookup_help("esp_baz.reg, esp_por.reg (bancos / word banks)");
    answer_command_line(argc, argv, "vedaz", usage.c_str(), "vedaz");
    remember_program_path(argv[0]);
    set_program_name("vedaz");
    if (progress) return print_progress();
    switch_on_hearing(hearing, "vedaz");
    // What the memory finds at start is told before the terminal is taken.
    if (remember && !forget) start_quiz_memory();
    tell_memory_notices();
    start_terminal_console();
    int exit_code = run_vedaz();
    finish_console();
    tell_memory_notices();
    return exit_code;
}
