// What the voice is given to read: shown texts turned into Esperanto, and
// the rule that picks the Esperanto lines of an exercise page.
#include "spoken_text.h"

#include <gtest/gtest.h>

#include "codepage.h"
#include "letters.h"

namespace {

TEST(SpokenText, ShownLettersBecomeEsperantoLetters) {
    struct Case {
        const char* name;
        std::string shown, letters;
    };
    std::string cu_shown = convert_marks("c^u", AdapterKind::vga);
    const Case cases[] = {
        {"display codes (VGA, EGA)", cu_shown, "ĉu"},
        {"the notation as written (other adapters)", "c^u", "ĉu"},
        {"the other mark", "u~", "ŭ"},
        {"capitals", convert_marks("C^ielo S^i", AdapterKind::vga), "Ĉielo Ŝi"},
        {"all twelve in the notation", "C^G^H^J^S^U^c^g^h^j^s^u^", "ĈĜĤĴŜŬĉĝĥĵŝŭ"},
        {"a mark after another letter stays a mark", "a^b", "a^b"},
        {"Portuguese letters of the code page", to_cp860("família"), "família"},
        {"control codes become blanks", "a\rb", "a b"},
    };
    for (const Case& c : cases) EXPECT_EQ(letters_of_shown_text(c.shown), c.letters) << c.name;
}

TEST(SpokenText, SyllableDisplaysAndCapitalsAreReadAsWords) {
    struct Case {
        const char* text;
        const char* reading;
    };
    const Case cases[] = {
        {"fa-mi-LI-o", "familio"},
        {"KA-fo", "kafo"},
        {"ho-DI-aŭ", "hodiaŭ"},
        {"\"du-O-no\",", "\"duono\","},
        {"ĈI-e", "ĉie"},
        {"EN la MON-don VE-nis NO-va SEN-to", "en la mondon venis nova sento"},
        {"bonan tagon", "bonan tagon"},              // no display: as written
        {"Klara", "Klara"},                          // one capital stays
        {"dek-du", "dek-du"},                        // joined, but no stressed syllable
        {"  ĝis   revido  ", "ĝis revido"},          // blanks run together
        {"Ĉu vi estas nova?", "Ĉu vi estas nova?"},  // a sentence as it stands
    };
    for (const Case& c : cases) EXPECT_EQ(voice_reading(c.text), c.reading) << c.text;
}

TEST(SpokenText, EsperantoIsToldFromPortuguese) {
    struct Case {
        const char* text;
        bool esperanto;
    };
    const Case cases[] = {
        {"Saluton! Mia nomo estas Klara. Kaj via?", true},
        {"Ne, ĝi estas blanka. Ĝia nomo estas Neĝo.", true},
        {"Se vi volas, venu al mi por la festo, do.", true},  // words both languages have
        {"ĉ", true},
        {"Meu nome é Klara. E o seu?", false},    // accent and words
        {"Eu e meus pais agora moramos", false},  // words alone
        {"virino mulher", false},                 // "lh"
        {"Kowalski", false},                      // w
        {"Exercício 1", false},                   // x and an accent
        {"123 ...", false},                       // no letter
        {"", false},
        // Endings and letter pairs Esperanto has not, and its own words
        // that look like them.
        {"Bom dia! Duas passagens, por favor.", false},
        {"Venham logo!", false},     // nh
        {"chefe da cidade", false},  // ch
        {"dezesseis", false},        // ss, ei
        {"pergunta causa", false},   // au
        {"Falem!", false},           // -m
        {"Brasil", false},           // -l
        {"Kial vi iras al la parko nur hodiaŭ, kaj ne dum la tago?", true},
        {"Zamenhof estis malhela kaj senhelpa.", true},  // joints, the name
        {"Hm... Ĉu ili kostas malpli ol la oranĝoj?", true},
        // A name inside a sentence tells nothing of its language.
        {"Buso al Ouro Preto iras je la oka.", true},
        {"Ouro Preto estas bela.", false},  // at the start it counts
        {"Mi loĝas en São Paulo.", true},
        // Letters alone: a row of them, and endings, are Esperanto.
        {"a b c ĉ d e f g ĝ h ĥ i j ĵ k l m n o p r s ŝ t u ŭ v z", true},
        {"Per -o. La pluralo ricevas -j, kaj la akuzativo -n.", true},
        {"la 16-a de julio", true},
        {"o livro", false},
        {"setenta e sete", false},
    };
    for (const Case& c : cases) EXPECT_EQ(reads_as_esperanto(c.text), c.esperanto) << c.text;
}

// The rule on lines of the course's exercise files (lines 3 on of a page).
TEST(SpokenText, TheEsperantoOfExerciseLines) {
    struct Case {
        const char* line;
        const char* reading;  // empty: not spoken
    };
    const Case cases[] = {
        {"Klara: Saluton! Mia nomo estas Klara. Kaj via?", "Saluton! Mia nomo estas Klara. Kaj via?"},
        {"Marko: Ĉu via familio estas granda?", "Ĉu via familio estas granda?"},
        {"1. Ĉu la kato de Marko estas nigra?", "Ĉu la kato de Marko estas nigra?"},
        {"   Ne, ĝi estas blanka. Ĝia nomo estas Neĝo.", "Ne, ĝi estas blanka. Ĝia nomo estas Neĝo."},
        {"   Meu nome é Klara. E o seu?", ""},
        {"   Eu e meus pais (pai e mãe) agora moramos em Salvador.", ""},
        {"1. frato (irmão)", "frato"},
        {"   fratino - irmã", "fratino"},
        {"   studentino - a estudante (mulher)", "studentino"},
        {"   Paŭlo (o \"au\" vira aŭ; o -o final é de substantivo)", "Paŭlo"},
        {"7. Polônia / Cracóvia", ""},
        {"   Pollando / Krakovo", "Pollando, Krakovo"},
        {"1. ĉ    (ĉokolado = chocolate; ĉambro = quarto)", "ĉ"},
        {"   ĉ = o som do começo de \"tchau\". Nunca como \"chave\" nem \"k\".", "ĉ"},
        {"   ĉ. O c sem sinal soa como o começo de \"tsunami\".", ""},
        {"8. w, q, x, y: como se leem?", ""},
        {"   ki-lo-ME-tro (e não \"quilômetro\")", "kilometro"},
        {"6. Mia patrino estas kuracistino.", "Mia patrino estas kuracistino."},
        {"   Minha mãe é médica. (kuracisto = médico; -in- = feminino)", ""},
        {" ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(exercise_line_reading(c.line), c.reading) << c.line;
}

}  // namespace
