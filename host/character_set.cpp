// The locale's character set.
#include "character_set.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// True when the environment names a UTF-8 character set (the first of
// LC_ALL, LC_CTYPE and LANG that is set decides).
bool environment_names_utf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string text = value;
        for (char& ch : text) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        return text.find("UTF-8") != std::string::npos || text.find("UTF8") != std::string::npos;
    }
    return false;
}

// Named in the environment, or else the character set of the locale it
// names, loaded (loading a locale reads several files, so it is left to the
// cases the name alone does not settle).
bool decide_utf8() {
    if (environment_names_utf8()) return true;
    std::setlocale(LC_CTYPE, "");
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace

bool locale_is_utf8() {
    static const bool utf8 = decide_utf8();
    return utf8;
}
