// --help, --version and unknown options, on the standard streams.
#include "command_line.h"

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "codepage.h"

namespace {

constexpr int EXIT_BAD_OPTION = 2;

// The plain letter of a Portuguese letter with an accent, or 0.
char unaccented(char32_t ch) {
    static const char32_t ACCENTED[] = U"áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇ";
    static const char PLAIN[] = "aaaaeeiooouucAAAAEEIOOOUUC";
    for (size_t i = 0; ACCENTED[i] != 0; i++) {
        if (ACCENTED[i] == ch) return PLAIN[i];
    }
    return 0;
}

// A UTF-8 text as the user's locale can show it: unchanged in UTF-8,
// otherwise with the accents left off and "?" for any other letter.
std::string as_locale_shows(const std::string& text) {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return text;
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        char32_t ch = next_utf8(text, pos);
        if (ch < 128) {
            out += static_cast<char>(ch);
        } else if (char plain = unaccented(ch)) {
            out += plain;
        } else {
            out += '?';
        }
    }
    return out;
}

// Writes a text to a stream as the locale shows it and ends the program.
[[noreturn]] void print_and_exit(FILE* stream, const std::string& text, int code) {
    std::fputs(as_locale_shows(text).c_str(), stream);
    std::exit(std::fflush(stream) == 0 ? code : 1);
}

}  // namespace

const char* course_version() { return VERDALUMO_VERSION; }

void answer_command_line(int argc, char** argv, const char* program, const char* usage) {
    std::string name = program;
    for (int i = 1; i < argc; i++) {
        std::string option = argv[i];
        if (option == "--help" || option == "-h") print_and_exit(stdout, usage, 0);
        if (option == "--version") print_and_exit(stdout, name + " (VERDALUMO) " + course_version() + "\n", 0);
        print_and_exit(stderr,
                       name + ": opção desconhecida / unknown option: " + option + "\n" + "Uso / usage: " + name +
                           " [--help | --version]; mais / more: " + name + " --help\n",
                       EXIT_BAD_OPTION);
    }
}
