// tutor: the Esperanto course shell.
#include "command_line.h"
#include "console.h"
#include "hearing.h"
#include "program_directory.h"
#include "run_time_error.h"
#include "shell.h"
#include "terminal.h"

namespace {

// What "tutor --help" prints, in Portuguese and in English.
const char* const TUTOR_USAGE = R"(tutor - curso de Esperanto para quem fala português do Brasil
tutor - a self-study course of Esperanto for Brazilian Portuguese speakers

Uso / usage: tutor [--ouvir] [--lembrar | --sem-memoria | --help | --version]
             verdalumo [--sem-som] [--sem-memoria | --progresso | --help |
                       --version]   (o curso instalado / installed)

Sem opções abre o curso num terminal de pelo menos 80 x 25: título e menu
principal, dois textos de introdução, 12 lições, 12 exercícios e o teste de
vocabulário (vedaz). / Without options it starts the course in a terminal
of at least 80 x 25: title screen and main menu, two introductory texts,
12 grammar lessons, 12 exercise files and the vocabulary quiz (vedaz).

  --lembrar      o teste guarda cada resposta e traz de volta as palavras
                 erradas (vedaz --lembrar); o comando verdalumo já o liga
                 / the quiz keeps every answer and brings missed words back
                 (vedaz --lembrar); the verdalumo command turns it on
  --sem-memoria  o teste não lê nem guarda nada (vence --lembrar) / the
                 quiz reads and keeps nothing (wins over --lembrar)
  --progresso    (verdalumo) o que o teste guardou, sem abrir tela / what
                 the quiz kept, without opening a screen (vedaz --progresso)
  --ouvir        fala o Esperanto na voz eo do espeak-ng: as palavras do
                 teste, os diálogos e respostas dos exercícios, as letras e
                 exemplos das lições; precisa de libespeak-ng1,
                 espeak-ng-data e pw-play, paplay ou aplay (sem eles: uma
                 linha diz o que falta, saída 2) / speaks the Esperanto with
                 espeak-ng's eo voice: the quiz's words, the exercises'
                 dialogues and answers, the lessons' letters and examples;
                 needs libespeak-ng1, espeak-ng-data and pw-play, paplay or
                 aplay (without them: one line says what is missing, exit 2)
  --sem-som      (verdalumo) sem som; sem ela o comando liga o som onde o
                 encontra / no sound; without it the command turns sound on
                 where it can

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

)";

}  // namespace

int main(int argc, char** argv) {
    HearingRequest hearing = hearing_request(argc, argv);
    bool remember = take_option(argc, argv, "--lembrar");
    bool forget = take_option(argc, argv, "--sem-memoria");
    std::string usage = TUTOR_USAGE + file_lookup_help("Esp_Uso.250, ESP_L01.250, ... (dados / data)");
    answer_command_line(argc, argv, "tutor", usage.c_str(), "verdalumo");
    if (remember && !forget) quiz_options.push_back("--lembrar");
    remember_program_path(argv[0]);
    set_program_name("tutor");
    switch_on_hearing(hearing, "tutor");
    if (hearing_on()) quiz_options.push_back(hearing_option_for_child());  // the quiz hears too
    start_terminal_console();
    int exit_code = run_tutor();
    finish_console();
    return exit_code;
}
