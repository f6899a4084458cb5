// tutor: the Esperanto course shell.
#include "command_line.h"
#include "console.h"
#include "hearing.h"
#include "run_time_error.h"
#include "shell.h"
#include "terminal.h"

namespace {

// What "tutor --help" prints, in Portuguese and in English.
const char* const TUTOR_USAGE = R"(tutor - curso de Esperanto para quem fala português do Brasil
tutor - a self-study course of Esperanto for Brazilian Portuguese speakers

Uso / usage: tutor [--ouvir] [--help | --version]
             verdalumo [--sem-som] [--help | --version]   (o curso instalado)

Sem opções abre o curso num terminal de pelo menos 80 x 25: título e menu
principal, dois textos de introdução, 12 lições, 12 exercícios e o teste de
vocabulário (vedaz). / Without options it starts the course in a terminal
of at least 80 x 25: title screen and main menu, two introductory texts,
12 grammar lessons, 12 exercise files and the vocabulary quiz (vedaz).

Som / sound: --ouvir fala o Esperanto na voz eo do espeak-ng: as palavras
do teste, os diálogos e respostas dos exercícios, as letras e os exemplos
das lições. Precisa de libespeak-ng1, espeak-ng-data e um tocador (pw-play,
paplay ou aplay); sem eles, uma linha diz o que falta e a saída é 2. O
verdalumo liga o som sozinho onde os encontra; --sem-som o deixa desligado.
/ --ouvir speaks the Esperanto with espeak-ng's eo voice: the quiz's words,
the exercises' dialogues and answers, the lessons' letters and examples. It
needs libespeak-ng1, espeak-ng-data and a player (pw-play, paplay or aplay);
without them one line says what is missing, exit code 2. The verdalumo
launcher turns sound on by itself where they are found; --sem-som keeps it
off.

Teclas / keys:
  menu principal / main menu  1 uso / how to use, 2 o Esperanto / Esperanto,
                              3 lições / lessons, 4 exercícios / exercises,
                              5 vocabulário / quiz; * sai / leaves
  lições, exercícios          1 a 12 (um dígito: e ENTER / one digit: then
   / lesson choosers          ENTER); * ou ENTER volta / goes back
  leitor / viewer             1-9, 0 páginas 1 a 10 / pages 1 to 10; ENTER a
                              próxima / the next; * ou S volta / goes back
  despedida / farewell        ENTER
  Ctrl-C                      termina já / ends at once

Arquivos / files: os arquivos de dados (Esp_Uso.250, ESP_L01.250, ...) são
procurados na pasta atual e depois na pasta do programa, com o nome exato e
depois sem diferença de maiúsculas. / Data files are looked up in the
current folder, then in the program's folder: the exact name, then
regardless of case.

)";

const char* const OWN_OPTIONS[] = {HEARING_OPTION, HEARING_IF_POSSIBLE_OPTION, nullptr};

}  // namespace

int main(int argc, char** argv) {
    answer_command_line(argc, argv, "tutor", TUTOR_USAGE, "verdalumo", OWN_OPTIONS);
    set_program_name("tutor");
    switch_on_hearing(hearing_request(argc, argv), "tutor");
    start_terminal_console();
    int exit_code = run_tutor();
    finish_console();
    return exit_code;
}
