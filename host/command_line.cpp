// --help, --version and unknown options, on the standard streams.
#include "command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "character_set.h"
#include "codepage.h"
#include "plain_glyphs.h"

namespace {

constexpr int EXIT_BAD_OPTION = 2;

// What every program's usage ends with: its exit codes.
const char* const EXIT_STATUS = R"(Saída / exit status:
  0    fim normal / normal end
  1    sem terminal ou tipo desconhecido / not a terminal or unknown type
  2    opção errada, arquivo ausente / unknown option, data file missing
  27   arquivo de dados grande demais / data file too large
  100  leitura além do fim de um arquivo / read past the end of a data file
  129  SIGHUP, terminal perdido / terminal gone
  143  SIGTERM
  203  memória esgotada / memory exhausted
  255  Ctrl-C
)";

}  // namespace

// Decodes one character per turn; next_utf8 moves pos on, so the loop has no step of its own.
// ASCII is copied as it is.
std::string as_locale_shows(const std::string& text) {
    if (locale_is_utf8()) return text;
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        char32_t ch = next_utf8(text, pos);
        uint8_t byte = 0;
        if (ch < 128) {
            out += static_cast<char>(ch);
        } else {
            // The plain letter is found by way of code page 860, so a character with no place in
            // that page becomes "?".
            out += unicode_to_cp860(ch, byte) ? plain_ascii(byte) : '?';
        }
    }
    return out;
}

namespace {

// Writes a text to a stream as the locale shows it and ends the program.
[[noreturn]] void print_and_exit(FILE* stream, const std::string& text, int code) {
    std::fputs(as_locale_shows(text).c_str(), stream);
    // The flush shows whether the text got out: if it fails, as on a full disk, the exit code is 1
    // whatever code was asked for.
    std::exit(std::fflush(stream) == 0 ? code : 1);
}

}  // namespace

const char* course_version() { return VERDALUMO_VERSION; }

// Closes the gaps in argv in place, keeping the order and argv[0]. With "prog -x a -x" and option
// "-x", argc goes from 4 to 2 and argv holds "prog a". Slots from the new argc on keep old
// pointers, so go by argc afterwards.
bool take_option(int& argc, char** argv, const char* option) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            found = true;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return found;
}

// Each branch of the loop ends the program, so only argv[1] is ever judged: "--version --help"
// prints the version. A program's own options must be taken out with take_option first, or they
// are refused here as unknown.
void answer_command_line(int argc, char** argv, const char* program, const char* usage, const char* manual) {
    std::string name = program;
    std::string help = std::string(usage) + EXIT_STATUS + "\nManual: man " + manual + " (man -L pt_BR " + manual +
                       ": em português)\n";
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        if (option == "--help" || option == "-h") print_and_exit(stdout, help, 0);
        if (option == "--version") print_and_exit(stdout, name + " (VERDALUMO) " + course_version() + "\n", 0);
        print_and_exit(stderr,
                       name + ": opção desconhecida / unknown option: " + option + "\n" + "Uso / usage: " + name +
                           " [--help | --version]; mais / more: " + name + " --help\n",
                       EXIT_BAD_OPTION);
    }
}
