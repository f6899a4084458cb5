// Taught before used: how the analyser cuts words, and small courses that
// pass the check or fail it with the word, its place and what to gloss.
#include <gtest/gtest.h>

#include <cstdlib>

#include "course_text.h"
#include "support/test_console.h"
#include "taught_check.h"
#include "word_analysis.h"

namespace {

using Lines = std::vector<std::string>;

// The pieces of a word as an author writes them, joined by blanks.
std::string cut(const std::string& word, const KnownPieces& known) {
    std::string shown;
    for (const WordPiece& piece : split_word(word, known)) shown += (shown.empty() ? "" : " ") + shown_piece(piece);
    return shown;
}

TEST(TaughtCheck, TheAnalyserCutsWordsOverTheKnownPieces) {
    KnownPieces known;
    for (const char* word : {"hundo", "granda", "lerni", "letero", "kesto", "bona", "voli", "kuri", "sama", "tempo",
                             "veni", "iri", "lasi"})
        learn_word(word, known);
    // "Las" stands in the known words as a wrong form to be found.
    for (const char* word : {"kun", "kio", "je", "du", "dek", "mi", "el", "sub", "for", "las"}) learn_word(word, known);
    known.affixes = {"mal", "ist", "it"};
    struct Case {
        const char* word;
        const char* pieces;  // "" when it does not cut
    };
    const Case cases[] = {
        {"hundojn", "hund- -o -jn"},
        {"malgrandaj", "mal- grand- -a -j"},
        {"lernisto", "lern- -ist- -o"},
        {"lernejo", ""},  // -ej- is not known
        {"leterkesto", "leter- kest- -o"},
        {"bonvolu", ""},   // an adjective's root does not open a compound
        {"samtempe", ""},  // nor here
        {"kune", "kun -e"},
        {"kunas", ""},  // a small word takes no verb ending
        {"kion", "kio -n"},
        {"jen", ""},  // "je" takes no -n
        {"dudek", "du dek"},
        {"dekono", ""},  // -on- is not known
        {"mian", "mi -a -n"},
        {"bonitos", ""},  // a participle takes no verb ending: Portuguese
        {"kuras", "kur- -as"},
        {"lasis", "las- -is"},  // not the small word "las", which takes no verb ending
        {"kunveno", "kun- ven- -o"},  // a preposition before a root
        {"eliri", "el- ir- -i"},
        {"surveni", ""},  // "sur" is not known
        {"subite", ""},   // nor "subit-": a preposition takes no participle
        {"kunulo", ""},   // -ul- is not known
    };
    for (const Case& c : cases) EXPECT_EQ(cut(c.word, known), c.pieces) << c.word;
}

// Writes a small course into a folder and gives the faults of its texts,
// each with the folder left out of the file names.
std::vector<std::string> untaught(const std::vector<std::pair<std::string, Lines>>& files) {
    TempDir dir;
    for (const auto& [name, lines] : files) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        write_bytes(dir.file(name), text);
    }
    std::vector<Fault> faults;
    CourseWords words;
    std::vector<CourseText> texts = course_texts_in(dir.path, words, faults);
    std::vector<std::string> checked;
    for (const CourseText& text : texts) checked.push_back(text.file);
    check_taught_words(texts, words, checked, faults);
    std::vector<std::string> messages;
    for (const Fault& fault : faults) {
        std::string message = describe_fault(fault);
        for (size_t at; (at = message.find(dir.path + "/")) != std::string::npos;) message.erase(at, dir.path.size() + 1);
        messages.push_back(message);
    }
    return messages;
}

const Lines LESSON = {"*TLição 1", "*001", "  la - o, a, os, as      hundo - cão", "  kuri - correr (kuras = corre)",
                      "  granda - grande        esti - ser"};
const Lines BANK = {"H\tH", "kato\tgato", "letero\tcarta", "romp\tquebrar", "hundejo\tcanil", "Ana\tAna"};

Lines with_line(Lines lines, const std::string& line) {
    lines.push_back(line);
    return lines;
}

Lines exercise(const Lines& page) {
    Lines lines = {"*TLição 1 - Exercícios", "*E", "*001"};
    lines.insert(lines.end(), page.begin(), page.end());
    return lines;
}

TEST(TaughtCheck, SmallCoursesPassOrFailAtTheWordTheyUseTooEarly) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Lines>> files;
        const char* fault;  // the one fault expected, from its start; "" for none
    };
    const Lines task_with_cat = {"Exercício 1", "Traduza.", "1. La kato kuras.", "   O gato corre."};
    const Case cases[] = {
        {"words the lesson glosses",
         {{"ESP_L01.txt", LESSON}, {"esp_E01.txt", exercise({"Exercício 1", "Traduza.", "1. La hundo kuras.",
                                                             "   O cachorro corre."})}},
         ""},
        {"a word glossed nowhere",
         {{"ESP_L01.txt", LESSON}, {"esp_E01.txt", exercise(task_with_cat)}, {"esp_baz.tsv", BANK}},
         "esp_E01.txt:6: \"kato\" is used before it is taught: kat- is glossed nowhere in the course: gloss it on line 2 "
         "of this page, or as \"(x = y)\", or in an earlier file, or add the word to known_words.lst"},
        {"a word a later lesson glosses",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise(task_with_cat)},
          {"ESP_L02.txt", {"*TLição 2", "*001", "  kato - gato"}}},
         "esp_E01.txt:6: \"kato\" is used before it is taught: kat- is glossed first at ESP_L02.txt:3: "},
        {"line 2 of the page glosses it",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Exercício 1", "Traduza. (kato = gato)", "1. La kato kuras.", "   O gato."})}},
         ""},
        {"so does \"(x = y)\" on a task",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Exercício 1", "Traduza.", "1. La kato kuras. (kato = gato)", "   O gato."})}},
         ""},
        {"and \"word (meaning)\" on a task",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Exercício 1", "Leia.", "1. kato (gato)", "   A kato kuras."})}},
         ""},
        {"so does \"meaning (word)\" in a lesson",
         {{"ESP_L01.txt", with_line(LESSON, "Os gatos (katoj) dormem muito.")},
          {"esp_E01.txt", exercise(task_with_cat)},
          {"esp_baz.tsv", BANK}},
         ""},
        {"a Portuguese sentence after an Esperanto one is not checked",
         {{"ESP_L01.txt", with_line(LESSON, "La granda hundo kuras. Dezenas e centenas.")},
          {"esp_baz.tsv", BANK}},
         ""},
        {"but not on an answer, which translates",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Exercício 1", "Traduza.", "1. Traduza: gato", "   kato (gato)"})},
          {"esp_baz.tsv", BANK}},
         "esp_E01.txt:7: \"kato\" is used before it is taught"},
        {"a gloss on a later page comes too late",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt",
           exercise({"Exercício 1", "Traduza.", "1. La kato kuras.", "   O gato corre.", "*002", "Exercício 2",
                     "Novas palavras: kato - gato"})}},
         "esp_E01.txt:6: \"kato\" is used before it is taught: kat- is glossed first at esp_E01.txt:10: "},
        {"a task's translation teaches nothing",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Exercício 1", "Traduza.", "1. O gato corre.", "   La kato kuras."})},
          {"esp_baz.tsv", BANK}},
         "esp_E01.txt:7: \"kato\" is used before it is taught"},
        {"a dialogue read with the page that translates it",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Diálogo - Na rua", "Leia.", "*L", "Ana: La kato kuras!", "*D", "*002",
                                    "O diálogo - Traduza as frases:", "Pense.", "1. La kato kuras!",
                                    "   O gato corre!"})},
          {"known_words.lst", {"# names", "Ana"}}},
         ""},
        {"and with that page's own glosses",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Diálogo - Na rua", "Leia.", "*L", "Ana: La kato kuras!", "*D", "*002",
                                    "O diálogo - Perguntas", "Responda. (kato = gato)", "1. Ĉu la hundo kuras?",
                                    "   Ne."})},
          {"known_words.lst", {"Ana", "ne", "ĉu"}}},
         ""},
        {"a dialogue word that page leaves out",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Diálogo - Na rua", "Leia.", "*L", "Ana: La kato kuras!", "*D", "*002",
                                    "O diálogo - Traduza as frases:", "Pense.", "1. La hundo kuras!",
                                    "   O cachorro corre!"})},
          {"known_words.lst", {"Ana"}}},
         "esp_E01.txt:7: \"kato\" is used before it is taught"},
        {"a speaker's name is no word of the line; a name in it is",
         {{"ESP_L01.txt", LESSON}, {"esp_E01.txt", exercise({"Diálogo", "Leia.", "*L", "Ana: Marta kuras!", "*D"})}},
         "esp_E01.txt:7: \"Marta\" is used before it is taught"},
        {"known words, also with -n and with the endings of their stem",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt",
           exercise({"Diálogo", "Leia.", "*L", "Ana: Marta kuras! La hundo kuras al Martan.", "Marta telefonas.", "*D"})},
          {"known_words.lst", {"Ana", "Marta", "al", "telefono"}}},
         ""},
        {"an affix the course has not named",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Exercício 1", "Traduza.", "1. La hundejo estas granda.", "   O canil."})},
          {"esp_baz.tsv", BANK}},
         "esp_E01.txt:6: \"hundejo\" is used before it is taught: hundej- is glossed nowhere in the course"},
        {"and once a lesson names it",
         {{"ESP_L01.txt", with_line(LESSON, "O sufixo -ej- dá o lugar.")},
          {"esp_E01.txt", exercise({"Exercício 1", "Traduza.", "1. La hundejo estas granda.", "   O canil."})}},
         ""},
        {"a gap to fill needs its root",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Exercício 1", "Complete.", "1. La hundo kur___.", "   kuras",
                                    "3. La hundo estas romp___.", "   O cachorro está quebrado."})},
          {"esp_baz.tsv", BANK}},
         "esp_E01.txt:8: \"romp\" is used before it is taught"},
        {"Portuguese is not checked",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Exercício 1", "Traduza para o Esperanto o que você leu.",
                                    "1. O cachorro grande corre depressa.", "   La granda hundo kuras."})}},
         ""},
        {"a lesson page may not use what a later page glosses",
         {{"ESP_L01.txt", {"*TLição 1", "*001", "  la - o, a       kuri - correr", "  La kato kuras.",
                           "*002", "  kato - gato"}},
          {"esp_baz.tsv", {"H\tH", "kato\tgato"}}},
         "ESP_L01.txt:4: \"kato\" is used before it is taught: kat- is glossed first at ESP_L01.txt:6"},
        {"a word glossed beside a known wrong form of the same letters",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Exercício 1", "Traduza. (lasi = deixar)", "1. La hundo lasis la katon.",
                                    "   O cachorro deixou o gato."})},
          {"esp_baz.tsv", BANK},
          {"known_words.lst", {"Las"}}},
         "esp_E01.txt:6: \"katon\" is used before it is taught"},
        {"a lesson's example translated on the next line",
         {{"ESP_L01.txt", with_line(with_line(LESSON, "  La kato kuras."), "    - O gato corre.")},
          {"esp_E01.txt", exercise(task_with_cat)},
          {"esp_baz.tsv", BANK}},
         ""},
        {"and one whose translation follows a note in parentheses",
         {{"ESP_L01.txt", with_line(with_line(LESSON, "  La kato kuras. (kuri = correr)"), "    - O gato corre.")},
          {"esp_E01.txt", exercise(task_with_cat)},
          {"esp_baz.tsv", BANK}},
         ""},
        {"a word in parentheses before a colon",
         {{"ESP_L01.txt", with_line(LESSON, "Os gatos (katoj): animais que correm.")},
          {"esp_E01.txt", exercise(task_with_cat)},
          {"esp_baz.tsv", BANK}},
         ""},
        {"a word whose meaning opens the next line",
         {{"ESP_L01.txt", with_line(with_line(LESSON, "Os animais como o kato"), "(gato) correm muito.")},
          {"esp_E01.txt", exercise(task_with_cat)},
          {"esp_baz.tsv", BANK}},
         ""},
        {"but not a list that follows an example",
         {{"ESP_L01.txt", with_line(with_line(LESSON, "  La kato kuras."), "  - la hundo")}, {"esp_baz.tsv", BANK}},
         "ESP_L01.txt:6: \"kato\" is used before it is taught"},
        {"a dialogue's page whose answers explain in parentheses",
         {{"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise({"Diálogo - Na rua", "Leia.", "*L", "Ana: La kato kuras!", "*D", "*002",
                                    "O diálogo - Traduza e explique:", "Pense.", "1. La kato kuras!",
                                    "   O gato corre! (kuras = corre: -as)"})},
          {"known_words.lst", {"Ana"}}},
         ""},
        {"a preposition and a root, each taught, make a word",
         {{"ESP_L01.txt", with_line(LESSON, "  kun - com      veni - vir")},
          {"esp_E01.txt", exercise({"Exercício 1", "Traduza.", "1. La kunveno estas granda.", "   A reunião."})}},
         ""},
        {"but not before the preposition is taught",
         {{"ESP_L01.txt", with_line(LESSON, "  veni - vir")},
          {"esp_E01.txt", exercise({"Exercício 1", "Traduza.", "1. La kunveno estas granda.", "   A reunião."})},
          {"ESP_L02.txt", {"*TLição 2", "*001", "  kun - com"}}},
         "esp_E01.txt:6: \"kunveno\" is used before it is taught: kun- is glossed first at ESP_L02.txt:3"},
        {"an introduction teaches and is not checked",
         {{"Esp_I.txt", {"*TO Esperanto", "*001", "  kato - gato", "La lingvo estas bela kaj facila."}},
          {"ESP_L01.txt", LESSON},
          {"esp_E01.txt", exercise(task_with_cat)}},
         ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults = untaught(c.files);
        if (!*c.fault) {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << faults[0];
            continue;
        }
        EXPECT_EQ(faults.size(), 1u) << c.name << ": " << (faults.empty() ? "no fault" : faults[0] + "\n" + faults[1]);
        if (faults.empty()) continue;
        EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << c.name << ": " << faults[0];
    }
}

// "coursetool check" fails on a word used too early, "build --taught"
// too, the plain build does not, and "untaught" counts per text.
TEST(TaughtCheck, TheToolReportsAndCountsUntaughtWords) {
    TempDir dir;
    write_bytes(dir.file("ESP_L01.txt"), "*TLição 1\n*001\n  la - o, a   hundo - cão   kuri - correr\n");
    write_bytes(dir.file("esp_E01.txt"),
                "*TLição 1 - Exercícios\n*E\n*001\nExercício 1\nTraduza.\n1. La kato kuras.\n   O gato corre.\n"
                "3. La hundo kuras.\n   O cachorro corre.\n");
    write_bytes(dir.file("esp_baz.tsv"), "H\tH\nkato\tgato\n");
    std::string tool = COURSETOOL, exercise_file = dir.file("esp_E01.txt"), out = " >" + dir.file("out") + " 2>&1";
    EXPECT_NE(std::system((tool + " check " + dir.file("ESP_L01.txt") + " " + exercise_file + out).c_str()), 0);
    EXPECT_NE(read_bytes(dir.file("out")).find(exercise_file + ":6: \"kato\" is used before it is taught"),
              std::string::npos)
        << read_bytes(dir.file("out"));
    EXPECT_EQ(std::system((tool + " build " + exercise_file + " " + dir.file("esp_E01.250") + out).c_str()), 0);
    EXPECT_NE(std::system((tool + " build --taught " + exercise_file + " " + dir.file("esp_E01.250") + out).c_str()), 0);
    EXPECT_NE(std::system((tool + " untaught " + dir.file("ESP_L01.txt") + " " + exercise_file + out).c_str()), 0);
    EXPECT_EQ(read_bytes(dir.file("out")), dir.file("ESP_L01.txt") + "\t0\n" + exercise_file + "\t1\ntotal\t1\n");
}

}  // namespace
