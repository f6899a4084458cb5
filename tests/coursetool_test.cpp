// The course authoring tool: sources to data files and back, what the
// shell's loader reads from them, and the faults the check finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "bank_source.h"
#include "lesson_file.h"
#include "lesson_source.h"
#include "source_check.h"
#include "support/test_console.h"

namespace {

using Lines = std::vector<std::string>;

// Storing and packing run in one go, without check_lesson_lines, so `faults` gains just what
// storing the lines reports. "T.txt" serves as the name those faults carry.
std::string lesson_bytes_of(const Lines& source, std::vector<Fault>& faults) {
    return lesson_file_bytes(store_lesson_lines(source, "T.txt", faults));
}

// The source lines a lesson file's bytes give back.
Lines dumped(const std::string& bytes) {
    Lines stored, source;
    // A fatal ASSERT needs a function that returns void, so this one is EXPECT: after a failure
    // the function goes on and returns whatever lines were read, and the caller's comparison fails
    // too.
    EXPECT_TRUE(lesson_file_lines(bytes, stored));
    for (const std::string& line : stored) source.push_back(source_text(line));
    return source;
}

// The lines the shell's loader reads from a lesson file's bytes, as code
// page 860 bytes; on other adapters the letter notation stays as stored.
Lines loaded_bytes(const std::string& bytes, AdapterKind kind) {
    TempDir dir;
    // Declared after `dir`, so it is destroyed first, before the temporary directory goes. The
    // bare name "T.250" below is used both to write the file and to load it, so both must resolve
    // against the same current directory.
    InDirectory here(dir.path);
    write_bytes("T.250", bytes);
    start_test_console({});
    Lines lines;
    for (LineNode* node = load_lesson("T.250", kind); node; node = node->next) lines.push_back(line_text(*node));
    return lines;
}

// The same lines as source text.
Lines loaded(const std::string& bytes) {
    Lines lines;
    // The adapter kind matters here: with AdapterKind::other the letters keep their stored
    // notation, which source_text can turn back into UTF-8. The VGA display codes are compared as
    // raw bytes in a separate test.
    for (const std::string& line : loaded_bytes(bytes, AdapterKind::other)) lines.push_back(source_text(line));
    return lines;
}

// Each case goes through three checks: source to bytes and back, the dump built again to the same
// bytes, and the same bytes read by the shell's loader. The loader is separate from
// lesson_file_lines, so agreement of the two readers is tested as well.
TEST(CourseTool, LessonSourcesGoToFilesAndBackExactly) {
    struct Case {
        const char* name;
        Lines source;
    };
    Lines across;  // lines that run across several records
    for (int i = 0; i < 40; ++i)
        across.push_back("linha " + std::to_string(i) + " com ĉ, ĝ, ĥ, ĵ, ŝ, ŭ e acentos: ação");
    Lines boundary;  // an Esperanto letter at every place of a record's end
    // Each ĉ is stored as the two bytes "c^", so a line takes 60 + 12 bytes plus a prefix of 0 to
    // 6, that is 72 to 78. The changing prefix shifts the letters against the fixed record length,
    // so that record ends fall at different places among them.
    for (int i = 0; i < 40; ++i) boundary.push_back(std::string(static_cast<size_t>(i % 7), 'x') + std::string(60, 'a') + "ĉĉĉĉĉĉ");
    const Case cases[] = {
        {"control lines", {"*TTítulo", "*E", "*001", "um", "*L", "dois", "*D", "*010"}},
        {"empty lines", {"*001", "", "", "three"}},
        {"lines across records", across},
        {"letters next to record boundaries", boundary},
    };
    for (const Case& c : cases) {
        std::vector<Fault> faults;
        std::string bytes = lesson_bytes_of(c.source, faults);
        EXPECT_TRUE(faults.empty()) << c.name;
        // A lesson file consists of whole records, so even a short source must give a multiple of
        // the record size.
        EXPECT_EQ(bytes.size() % LESSON_RECORD_SIZE, 0u) << c.name;
        EXPECT_EQ(dumped(bytes), c.source) << c.name;
        // Equal source text alone would not show that a letter or a line end was stored in another
        // way; comparing the rebuilt bytes does.
        EXPECT_EQ(lesson_file_bytes(store_lesson_lines(dumped(bytes), "T.txt", faults)), bytes)
            << c.name << ": building the dump gives the same bytes";
        EXPECT_EQ(loaded(bytes), c.source) << c.name << ": the shell reads the same lines";
    }
}

TEST(CourseTool, TheShellReadsBackTheSourceLines) {
    Lines source = {"*TĈapitro", "*001", "Ĉiu ŝipo ĝuas ĵaŭdon.", "", "Ĥoro"};
    // These lines begin at index 5, after the five fixed ones, and hold more than 2100 bytes
    // together, so the loader has to join text across many records.
    for (int i = 0; i < 30; ++i) source.push_back("ŭ" + std::string(70, 'z'));
    std::vector<Fault> faults;
    Lines lines = loaded_bytes(lesson_bytes_of(source, faults), AdapterKind::vga);
    // Fatal, because the checks below index into `lines` and would read past its end if the loader
    // returned fewer.
    ASSERT_EQ(lines.size(), source.size());
    // Each accented letter has become one byte: Ĉ is 89, ŝ 97, ĝ 92, ĵ 96 and ŭ 98 in hexadecimal.
    // The literal is cut into pieces because a hex escape takes in every hex digit that follows:
    // "\x96a" would be read as one escape, and so would "\x98d".
    EXPECT_EQ(lines[2],
              "\x89"
              "iu \x97ipo \x92uas \x96"
              "a\x98"
              "don.")
        << "display codes on VGA";
    for (size_t i = 5; i < lines.size(); ++i) EXPECT_EQ(lines[i], "\x98" + std::string(70, 'z')) << "line " << i;
}

TEST(CourseTool, RecordsNeverSplitALetterFromItsMark) {
    // The c is byte 250 and its mark byte 251. The first record is expected to stop at 249 bytes,
    // so the cut moves back before the c and the pair opens the second record.
    std::string document = std::string(249, 'a') + "c^" + std::string(10, 'b');
    std::vector<std::string> records = cut_into_records(document);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].size(), 249u);
    EXPECT_EQ(records[1].substr(0, 2), "c^");
}

// Expects no fault when `expected` is empty, else a fault that contains it.
void expect_fault(const std::vector<std::string>& faults, const char* expected, const char* name) {
    if (!*expected) {
        // The message shows the first fault only, and the test for an empty list keeps faults[0]
        // from being read when there is none.
        EXPECT_TRUE(faults.empty()) << name << ": " << (faults.empty() ? "" : faults[0]);
        return;
    }
    bool found = false;
    // A match anywhere in any message is enough, so further faults beside the expected one do not
    // fail the case. Pieces such as ":3:2:" pin the line and column as well as the wording.
    for (const std::string& fault : faults) found = found || fault.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << name << ": " << (faults.empty() ? "no fault" : faults[0]);
}

// The faults of one lesson source (by its data file name).
std::vector<std::string> lesson_faults(const std::string& data_name, const Lines& source) {
    std::vector<Fault> faults;
    std::vector<std::string> stored = store_lesson_lines(source, data_name, faults);
    // Storing and checking append to the same list, so a case can expect a fault from either step.
    // The check works on the stored lines, not on the UTF-8 source.
    check_lesson_lines(stored, data_name, faults);
    std::vector<std::string> messages;
    for (const Fault& fault : faults) messages.push_back(describe_fault(fault));
    return messages;
}

TEST(CourseTool, TheCheckFindsWhatALearnerWouldSee) {
    struct Case {
        const char* name;
        // The name selects the rules: "*E" is demanded in esp_E03.250 and refused in ESP_L03.250,
        // and the limit on the title's width differs too.
        const char* file;
        Lines source;
        const char* fault;  // a piece of the one fault expected, "" for none
    };
    // 67 columns is the widest line that passes; the case that adds one more "w" expects a fault
    // at 68.
    const std::string wide(67, 'w');
    Lines nineteen = {"*TT", "*001"}, twenty = {"*TT", "*001"};
    for (int i = 0; i < 19; ++i) nineteen.push_back("x");
    twenty = nineteen;
    twenty.push_back("x");
    Lines too_long_file = {"*TT", "*001"};
    // With the title and the marker this makes 252 lines, the number the expected message gives.
    for (int i = 0; i < 250; ++i) too_long_file.push_back("x");
    // The limits are tested from both sides. A page's first line loses 6 columns to its label:
    // "<01>" and 57 letters make 61 + 6 = 67 and pass, while 62 letters make 68 and fail. An
    // Esperanto letter counts as two columns, so "ŭ" and 60 letters also make 62 + 6 = 68. In
    // titles, 74 + 2 = 76 passes and 75 + 2 = 77 fails; in an exercise file 45 + 2 = 47 passes and
    // 46 + 2 = 48 fails.
    const Case cases[] = {
        {"a clean lesson",
         "ESP_L01.250",
         {"*TT", "*001", "<01>" + std::string(57, 'a'), wide, "ĉ" + std::string(65, 'a')},
         ""},
        {"a clean exercise", "esp_E01.250", {"*TT", "*E", "*001", "x"}, ""},
        {"a character code page 860 lacks",
         "ESP_L01.250",
         {"*TT", "*001", "a — b"},
         "ESP_L01.250:3:3: \"—\" is not in code page 860"},
        {"a letter the font replaces",
         "ESP_L01.250",
         {"*TT", "*001", "De noite, À tarde"},
         ":3:11: \"À\" would show as an Esperanto letter"},
        {"a mark", "ESP_L01.250", {"*TT", "*001", "c^"}, ":3:2: \"^\" would be read as a letter mark"},
        {"a line start mark", "ESP_L01.250", {"*TT", "*001", "a@b"}, ":3:2: \"@\" is not allowed"},
        {"no page marker", "ESP_L01.250", {"*TT"}, "no page marker"},
        {"pages out of order", "ESP_L01.250", {"*TT", "*002", "x", "*001", "y"}, ":4: page 1 after page 2"},
        {"a page above 10",
         "ESP_L01.250",
         {"*TT", "*001", "x", "*011", "y"},
         ":4: page marker \"*011\" reads as page 11"},
        {"a marker that reads as page 0", "ESP_L01.250", {"*TT", "*001 Intro", "x"}, "reads as page 0"},
        {"text before the first marker",
         "ESP_L01.250",
         {"*TT", "early", "*001"},
         ":2: text before the first page marker"},
        {"19 lines fit a page", "ESP_L01.250", nineteen, ""},
        {"20 do not", "ESP_L01.250", twenty, ":22: page 1 has more than 19 lines"},
        {"a line wider than the text window", "ESP_L01.250", {"*TT", "*001", "x", wide + "w"}, ":4: 68 columns wide"},
        {"the label counts on a page's first line",
         "ESP_L01.250",
         {"*TT", "*001", std::string(62, 'a')},
         ":3: 68 columns wide with the page label"},
        {"an Esperanto letter takes two columns without UTF-8",
         "ESP_L01.250",
         {"*TT", "*001", "x", "ĉ" + std::string(66, 'a')},
         ":4: 68 columns wide without UTF-8"},
        {"and two on a page's first line",
         "ESP_L01.250",
         {"*TT", "*001", "ŭ" + std::string(60, 'a')},
         ":3: 68 columns wide with the page label"},
        {"a lesson title of 76", "ESP_L01.250", {"*T" + std::string(74, 't') + "ĝ", "*001"}, ""},
        {"a title over 76", "ESP_L01.250", {"*T" + std::string(75, 't') + "ĝ", "*001"}, ":1: the title is 77 columns"},
        {"an exercise title that ends at column 50",
         "esp_E03.250",
         {"*T" + std::string(45, 't') + "ĵ", "*E", "*001", "x"},
         ""},
        {"an exercise title that reaches the pause prompt",
         "esp_E03.250",
         {"*T" + std::string(46, 't') + "ĵ", "*E", "*001", "x"},
         ":1: the title is 48 columns wide without UTF-8; in an exercise file it may take 47"},
        {"no title", "ESP_L01.250", {"*001", "x"}, "no \"*T\" title line"},
        {"an exercise without *E", "esp_E03.250", {"*TT", "*001", "x"}, "an exercise file needs \"*E\""},
        {"a lesson with *E", "ESP_L03.250", {"*TT", "*E", "*001", "x"}, "\"*E\" belongs only in exercise files"},
        {"an unknown control line", "ESP_L01.250", {"*TT", "*001", "*nota"}, ":3: \"*nota\" is a control line"},
        {"too many lines for the memory", "ESP_L01.250", too_long_file, "252 lines do not fit the shell's memory"},
        // Hearing marks: Esperanto only, in lessons only, after a page marker.
        {"an Esperanto hearing mark", "ESP_L01.250", {"*TT", "*001", "x", "*VĈu vi parolas? fa-mi-LI-o"}, ""},
        {"a row of letters", "ESP_L01.250", {"*TT", "*001", "x", "*Va b c ĉ o"}, ""},
        {"a Portuguese hearing mark",
         "ESP_L01.250",
         {"*TT", "*001", "x", "*Vo livro novo"},
         ":4: the hearing mark \"o livro novo\" is not Esperanto"},
        {"a hearing mark with a Portuguese letter", "ESP_L01.250", {"*TT", "*001", "*Vdomo - casa é"}, "not Esperanto"},
        {"an empty hearing mark", "ESP_L01.250", {"*TT", "*001", "*V"}, ":3: the hearing mark \"\" is not Esperanto"},
        {"a hearing mark before the first page",
         "ESP_L01.250",
         {"*TT", "*Vdomo", "*001"},
         ":2: a hearing mark before the first page marker"},
        {"a hearing mark in an exercise file",
         "esp_E03.250",
         {"*TT", "*E", "*001", "x", "*Vdomo"},
         ":5: a hearing mark in an exercise file"},
    };
    for (const Case& c : cases) {
        // lesson_faults starts a fresh fault list at each call, so no case sees the faults of
        // another.
        expect_fault(lesson_faults(c.file, c.source), c.fault, c.name);
    }
}

std::vector<std::string> bank_faults(const std::string& data_name, const Lines& source) {
    std::vector<Fault> faults;
    std::vector<StoredPair> pairs = store_bank_pairs(source, data_name, faults);
    // The number of pairs the menu promises is looked up by the data file's name, so a case named
    // "x.reg" can hold a few pairs without a fault while "esp_por.reg" cannot.
    check_bank_pairs(pairs, data_name, promised_pairs(data_name), faults);
    std::vector<std::string> messages;
    for (const Fault& fault : faults) messages.push_back(describe_fault(fault));
    return messages;
}

TEST(CourseTool, BanksGoToFilesAndBack) {
    // The first line is the bank's heading. It is stored as a pair like the others, which is why
    // four records are expected for three words.
    Lines source = {"VERDALUMO\tGeral", "ĉevalo\tcavalo", "ŝtrumpo\tmeia", "aŭtobuso\tônibus"};
    std::vector<Fault> faults;
    std::string bytes = bank_file_bytes(store_bank_pairs(source, "b.reg", faults));
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(bytes.size(), 4u * WORD_RECORD_SIZE);
    // A text begins with a byte that holds its length: 9 for VERDALUMO, followed here by the first
    // 7 of its letters.
    EXPECT_EQ(bytes.substr(0, 8), "\x09VERDALU");
    // The length counts stored bytes, not letters: "ĉevalo" has six letters but is stored as the
    // seven bytes "c^evalo". The literal is split after \x07 because the c that follows is a hex
    // digit and would be taken into the escape.
    EXPECT_EQ(bytes.substr(WORD_RECORD_SIZE, 8), std::string("\x07") + "c^evalo");
    std::vector<StoredPair> back = bank_file_pairs(bytes);
    // Fatal, since the loop below uses one index for both `back` and `source`.
    ASSERT_EQ(back.size(), 4u);
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(source_text(back[i].esperanto) + "\t" + source_text(back[i].portuguese), source[i]);
    }
}

TEST(CourseTool, TheBankCheckFindsWhatWouldConfuseALearner) {
    struct Case {
        const char* name;
        // Besides naming the faults, this decides which promised number of pairs applies.
        const char* file;
        Lines source;
        const char* fault;
    };
    // Sizes count stored bytes: 28 letters and "ĉ" make 30 and fit, 29 make 31 and do not. Columns
    // count characters across the tab, so in "fajro", tab, "ÊXTASE" the "Ê" is at 7. A shared
    // meaning is a fault when one of the texts has no note in parentheses: "ele" against "ele, ela
    // (coisa, animal)" fails, but two texts with notes pass. The heading is not counted as a pair,
    // so two lines give "1 pairs".
    const Case cases[] = {
        {"a clean bank", "x.reg", {"H\tH", "hundo\tcachorro", "kato\tgato"}, ""},
        {"a text of 30 bytes stored fits", "x.reg", {"H\tH", std::string(28, 'a') + "ĉ\tx"}, ""},
        {"31 bytes do not", "x.reg", {"H\tH", std::string(29, 'a') + "ĉ\tx"}, ":2: \""},
        {"no tab", "x.reg", {"H\tH", "hundo cachorro"}, ":2: a pair needs exactly one tab"},
        {"an empty text", "x.reg", {"H\tH", "hundo\t "}, ":2: an empty text"},
        {"a duplicate pair", "x.reg", {"H\tH", "kato\tgato", "Kato\tGato"}, ":3: the same pair as line 2"},
        {"an Esperanto word twice",
         "x.reg",
         {"H\tH", "kato\tgato", "kato\tbichano"},
         ":3: the Esperanto \"kato\" again"},
        {"a meaning twice", "x.reg", {"H\tH", "kato\tgato", "katino\tgato"}, ":3: the meaning \"gato\" again"},
        {"a letter the font replaces", "x.reg", {"H\tH", "akvo\tÁGUA", "fajro\tÊXTASE"}, ":3:7: \"Ê\" would show"},
        {"texts with notes may share a meaning",
         "x.reg",
         {"H\tH", "li\tele (pessoa)", "ĝi\tele, ela (coisa, animal)", "ŝi\tela (pessoa)"},
         ""},
        {"a note with a comma belongs to the whole text",
         "x.reg",
         {"H\tH", "ĝi\tele, ela (coisa, animal)", "besto\tanimal"},
         ""},
        {"a text without a note claims its meanings",
         "x.reg",
         {"H\tH", "li\tele", "ĝi\tele, ela (coisa, animal)"},
         ":3: \"ĝi\" = \"ele, ela (coisa, animal)\" and \"li\" = \"ele\" (line 2) share the meaning \"ele\""},
        {"also against a later text",
         "x.reg",
         {"H\tH", "multa\tmuito (quantidade)", "kato\tgato", "tre\tMuito"},
         ":4: \"tre\" = \"Muito\" and \"multa\" = \"muito (quantidade)\" (line 2) share the meaning \"muito\""},
        {"meanings between commas and semicolons",
         "x.reg",
         {"H\tH", "trovi\tachar;  encontrar", "renkonti\tencontrar, ver"},
         ":3: \"renkonti\" = \"encontrar, ver\" and \"trovi\" = \"achar;  encontrar\" (line 2) share the meaning "
         "\"encontrar\", and \"trovi\" has no note"},
        {"a meaning that is another's less an article",
         "x.reg",
         {"H\tH", "ke\tque", "kio\to que"},
         ":2: \"ke\" = \"que\" reads like \"kio\" = \"o que\" (line 3): \"que\" is \"o que\" less a small word"},
        {"or less a preposition at its end",
         "x.reg",
         {"H\tH", "antaŭ\tdiante de, antes de", "antaŭe\tantes, anteriormente"},
         ":3: \"antaŭe\" = \"antes, anteriormente\" reads like \"antaŭ\""},
        {"a note on the shorter one tells them apart",
         "x.reg",
         {"H\tH", "ke\tque (conjunção)", "kio\to que", "post\tdepois de", "poste\tdepois (advérbio)"},
         ""},
        {"a word inside a longer meaning is no fault",
         "x.reg",
         {"H\tH", "bona\tbom", "bonan tagon\tbom dia", "loko\tlugar", "nenie\tem lugar nenhum"},
         ""},
        {"the count the menu promises",
         "esp_por.reg",
         {"H\tH", "kato\tgato"},
         "1 pairs, but the bank menu promises 349"},
    };
    for (const Case& c : cases) {
        // Cases with an empty `fault` demand a bank without any fault, so they also guard against
        // a check that has become too strict.
        expect_fault(bank_faults(c.file, c.source), c.fault, c.name);
    }
}

// "coursetool check" over several sources names each fault after the
// source it came from, whatever the sources before or after it hold.
TEST(CourseTool, TheCheckNamesEachFaultAfterItsOwnSource) {
    struct Source {
        const char* name;
        const char* text;
        const char* fault;  // the start of its one fault, after "<source>:"
    };
    struct Case {
        const char* name;
        Source first, second;
    };
    // This fault concerns the whole file and has no line number, so its text follows the colon
    // after a space. The next one begins with its line, "3:".
    const Source title_missing = {"ESP_L01.txt", "*001\nx\n", " no \"*T\" title line"};
    const Source unknown_control = {"ESP_L02.txt", "*TT\n*001\n*nota\n", "3: \"*nota\" is a control line"};
    const Source exercise_mark = {"esp_E01.txt", "*TT\n*001\nx\n", " an exercise file needs \"*E\""};
    const Source bank_tab = {"x.tsv", "H\tH\nhundo cachorro\n", "2: a pair needs exactly one tab"};
    const Case cases[] = {
        {"two lessons", title_missing, unknown_control},
        {"an exercise file, then a lesson", exercise_mark, unknown_control},
        {"a bank, then a lesson", bank_tab, title_missing},
        {"a lesson, then a bank", unknown_control, bank_tab},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // COURSETOOL must be a string literal, as it is joined to " check" when the test is
        // compiled.
        std::string command = COURSETOOL " check";
        // Pointers keep both sources in the order of the case, and that order on the command line
        // is the order in which the faults are expected below.
        for (const Source* source : {&c.first, &c.second}) {
            write_bytes(dir.file(source->name), source->text);
            command += " " + dir.file(source->name);
        }
        command += " 2>" + dir.file("faults.txt");
        // The exit status must report the faults too, so that a script calling the tool can stop
        // on them.
        EXPECT_NE(std::system(command.c_str()), 0) << c.name;
        std::string faults = read_bytes(dir.file("faults.txt"));
        size_t line_end = faults.find('\n');
        // Fatal, because without a line end `line_end + 1` would wrap round to 0 and `second`
        // would be the whole text again.
        ASSERT_NE(line_end, std::string::npos) << c.name << ": no fault";
        std::string first = faults.substr(0, line_end), second = faults.substr(line_end + 1);
        // rfind with position 0 can match only at the start, so a result of 0 means that the line
        // begins with this source's path and fault.
        EXPECT_EQ(first.rfind(dir.file(c.first.name) + ":" + c.first.fault, 0), 0u) << c.name << ": " << first;
        EXPECT_EQ(second.rfind(dir.file(c.second.name) + ":" + c.second.fault, 0), 0u) << c.name << ": " << second;
        // `second` is all that follows the first line, so exactly one line end in it means two
        // faults in all, one for each source.
        EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 1) << c.name << ": one fault each\n" << faults;
    }
}

// "coursetool spoken" shows an author the voice's verdict on every line of
// an exercise file (headings, spoken with the reading, silent) and the
// readings of a lesson's hearing marks, with their pages.
TEST(CourseTool, SpokenListsWhatTheVoiceReads) {
    TempDir dir;
    write_bytes(dir.file("esp_E09.txt"),
                "*TLição 9 - Teste\n*E\n*001\nDiálogo - Na escola\nLeia.\n*L\nKlara: Saluton!\n*D\n"
                "1. Ĉu vi estas nova?\n   Você é novo?\n*002\nExercício 1\nTraduza:\n1. frato (irmão)\n");
    write_bytes(dir.file("ESP_L09.txt"), "*TLição 9\n*001\ndomo - casa\n*Vdomo\n*002\nx\n*Vfa-mi-LI-o\n");
    std::string command =
        COURSETOOL " spoken " + dir.file("esp_E09.txt") + " " + dir.file("ESP_L09.txt") + " >" + dir.file("spoken.txt");
    // Fatal, as the listing means nothing if the program did not succeed.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string e = dir.file("esp_E09.txt"), l = dir.file("ESP_L09.txt");
    // The spoken text lacks what the voice leaves out: the speaker "Klara:", the number "1." and
    // the note "(irmão)". A silent line keeps its own text, so the three spaces before "Você" come
    // on top of the two that follow "silent:".
    const std::string listing[] = {
        e + ":4: p1 heading: Diálogo - Na escola",
        e + ":5: p1 heading: Leia.",
        e + ":7: p1 spoken:  Saluton!",
        e + ":9: p1 spoken:  Ĉu vi estas nova?",
        e + ":10: p1 silent:     Você é novo?",
        e + ":12: p2 heading: Exercício 1",
        e + ":13: p2 heading: Traduza:",
        e + ":14: p2 spoken:  frato",
        l + ":4: p1 spoken:  domo",
        l + ":7: p2 spoken:  familio",
    };
    std::string expected;
    for (const std::string& line : listing) expected += line + "\n";
    // The whole output is compared, so an extra, missing or reordered line fails as well as a
    // wrong one.
    EXPECT_EQ(read_bytes(dir.file("spoken.txt")), expected);
}

}  // namespace

namespace {

// Every source of the course builds without a fault, and its data file
// gives the same source back.
TEST(CourseTool, TheCourseSourcesBuildAndComeBackExactly) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(COURSE_SOURCE_DIR)) {
        std::string path = entry.path().string(), extension = entry.path().extension().string();
        // CMakeLists.txt has the extension of a lesson source, so it must be left out by name.
        if (entry.path().filename() == "CMakeLists.txt" || (extension != ".txt" && extension != ".tsv")) continue;
        ++files;
        std::vector<Fault> faults;
        Lines source = read_source_lines(path, faults);
        // The name the shell would know the file by, for instance ".250" in place of ".txt". The
        // checks choose their rules by it.
        std::string data_name = entry.path().stem().string() + (extension == ".tsv" ? ".reg" : ".250");
        if (extension == ".tsv") {
            std::vector<StoredPair> pairs = store_bank_pairs(source, path, faults);
            // Faults are named after the source's path, but the promised number of pairs is looked
            // up by the data file's name.
            check_bank_pairs(pairs, path, promised_pairs(data_name), faults);
            Lines back;
            for (const StoredPair& pair : bank_file_pairs(bank_file_bytes(pairs))) {
                back.push_back(source_text(pair.esperanto) + "\t" + source_text(pair.portuguese));
            }
            EXPECT_EQ(back, source) << path;
        } else {
            std::vector<std::string> stored = store_lesson_lines(source, path, faults);
            // This needs the data file's name, not the path: whether the exercise rules apply
            // depends on it.
            check_lesson_lines(stored, data_name, faults);
            EXPECT_EQ(dumped(lesson_file_bytes(stored)), source) << path;
        }
        // ADD_FAILURE does not end the test, so one run lists the faults of all sources.
        for (const Fault& fault : faults) ADD_FAILURE() << describe_fault(fault);
    }
    // Without this a wrong or empty directory would pass, as the loop would have checked nothing.
    EXPECT_GE(files, 2);
}

}  // namespace
