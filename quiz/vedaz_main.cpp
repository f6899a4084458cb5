// vedaz: the vocabulary quiz of the Esperanto course.
#include "command_line.h"
#include "console.h"
#include "hearing.h"
#include "quiz.h"
#include "run_time_error.h"
#include "terminal.h"

namespace {

// What "vedaz --help" prints, in Portuguese and in English.
const char* const VEDAZ_USAGE = R"(vedaz - teste de vocabulário do curso de Esperanto VERDALUMO
vedaz - the vocabulary quiz of the VERDALUMO Esperanto course

Uso / usage: vedaz [--ouvir] [--help | --version]

Sem opções abre o teste num terminal de pelo menos 80 x 25: dois bancos de
palavras, até 100 perguntas de múltipla escolha nos dois sentidos, placar e
nota. O curso (tutor) o abre pela opção 5 do menu. / Without options it
starts the quiz in a terminal of at least 80 x 25: two word banks, up to 100
multiple-choice questions either way, a score and a grade. The course
(tutor) starts it from option 5 of its menu.

Som / sound: --ouvir fala as palavras em Esperanto na voz eo do espeak-ng:
a perguntada, ou a certa depois da resposta. Precisa de libespeak-ng1,
espeak-ng-data e um tocador (pw-play, paplay ou aplay); sem eles, uma linha
diz o que falta e a saída é 2. / --ouvir speaks the Esperanto words with
espeak-ng's eo voice: the asked one, or the right one after the answer. It
needs libespeak-ng1, espeak-ng-data and a player (pw-play, paplay or
aplay); without them one line says what is missing, exit code 2.

Teclas / keys:
  bancos / word banks   1 Geral 1 (Básico), 2 Geral 2 (Derivações); S ou * sai
                        / leaves
  modo / mode           1 palavra em português / a Portuguese word,
                        2 palavra em Esperanto / an Esperanto word; * ou 4 sai
  pergunta / question   1, 2 ou 3 responde / answers; S ou * termina / ends;
                        depois / then any key
  resultado / result    ENTER volta ao modo / back to the mode menu
  Ctrl-C                termina já / ends at once

Arquivos / files: os bancos esp_baz.reg e esp_por.reg são procurados na
pasta atual e depois na pasta do programa, com o nome exato e depois sem
diferença de maiúsculas. / The word banks are looked up in the
current folder, then in the program's folder: the exact name, then
regardless of case.

)";

const char* const OWN_OPTIONS[] = {HEARING_OPTION, HEARING_IF_POSSIBLE_OPTION, nullptr};

}  // namespace

int main(int argc, char** argv) {
    answer_command_line(argc, argv, "vedaz", VEDAZ_USAGE, "vedaz", OWN_OPTIONS);
    set_program_name("vedaz");
    switch_on_hearing(hearing_request(argc, argv), "vedaz");
    start_terminal_console();
    int exit_code = run_vedaz();
    finish_console();
    return exit_code;
}
