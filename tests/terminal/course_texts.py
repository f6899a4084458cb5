"""Course texts as the terminal shows them, for the real-terminal tests.

The tests look for texts of the course's sources (UTF-8, Esperanto letters
written as themselves) on a screen read back from tmux. In a UTF-8 terminal
the screen shows them unchanged; in a terminal without UTF-8 the Esperanto
letters appear in the file notation ("c^" for ĉ) and the Portuguese letters
without their accents. With --plain every text printed is in that second
form.

    course_texts.py [--plain] title LESSON_SOURCE
    course_texts.py [--plain] line LESSON_SOURCE PAGE [esperanto]
    course_texts.py [--plain] shown TEXT
    course_texts.py [--plain] question BANK_SOURCE SCREEN_FILE

"question" reads a captured question screen of the quiz, checks that it
asks an Esperanto word of the bank and offers three Portuguese meanings of
the bank, one of them the word's own, and prints the key of the right
meaning, the key of a wrong one and the right meaning.
"""
import sys
import unicodedata

ESPERANTO = dict(zip("ĉĝĥĵŝŭĈĜĤĴŜŬ", "cghjsuCGHJSU"))


def shown(text, plain):
    if not plain:
        return text
    out = []
    for ch in text:
        if ch in ESPERANTO:
            out.append(ESPERANTO[ch] + "^")
        elif ord(ch) > 127:
            out.append(unicodedata.normalize("NFD", ch)[0])
        else:
            out.append(ch)
    return "".join(out)


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f]


def lesson_title(path):
    first = read_lines(path)[0]
    assert first.startswith("*T"), f"{path}: no title line"
    return first[2:]


def page_lines(path, page):
    """The text lines of one page (1-based) of a lesson source."""
    lines, current, found = [], 0, False
    for line in read_lines(path):
        if line[:1] == "*" and line[1:].isdigit():
            current = int(line[1:])
        elif line[:1] != "*" and current == page:
            lines.append(line)
            found = True
    assert found, f"{path}: no page {page}"
    return lines


def page_line(path, page, esperanto=False):
    lines = page_lines(path, page)
    if not esperanto:
        return lines[0]
    for line in lines:
        if any(ch in ESPERANTO for ch in line):
            return line.strip()
    raise AssertionError(f"{path}: page {page} has no Esperanto letter")


def bank_pairs(path):
    """The bank's pairs, the header line left out."""
    return [tuple(line.split("\t")) for line in read_lines(path)[1:] if line]


def read_question(bank_path, screen_path, plain):
    rows = read_lines(screen_path) + [""] * 25

    def problem(what):
        print(what, file=sys.stderr)
        sys.exit(1)

    def cell_text(row, first, last):
        # Columns are 1-based, both ends included, as the screen counts them.
        return rows[row - 1][first - 1:last].rstrip()

    if "Kion signifas ?" not in rows[4]:
        problem("no question on row 5")
    asked = cell_text(7, 24, 69)
    if not (asked.startswith('< > "') and asked.endswith('"')):
        problem(f"row 7 does not hold an asked word: {asked!r}")
    word = asked[5:-1]
    meanings = {shown(e, plain): shown(p, plain) for e, p in bank_pairs(bank_path)}
    all_meanings = set(meanings.values())
    if word not in meanings:
        problem(f"the asked word {word!r} is no Esperanto word of the bank")
    right_key, wrong_key = None, None
    for key, row in (("1", 9), ("2", 10), ("3", 11)):
        if cell_text(row, 24, 27) != f"<{key}>":
            problem(f"row {row} does not start with <{key}>")
        offered = cell_text(row, 28, 69)
        if offered not in all_meanings:
            problem(f"row {row} offers {offered!r}, no Portuguese meaning of the bank")
        if offered == meanings[word]:
            right_key = right_key or key
        else:
            wrong_key = wrong_key or key
    if right_key is None:
        problem(f"the meaning {meanings[word]!r} of {word!r} is not offered")
    if wrong_key is None:
        problem("all three rows offer the right meaning")
    print(right_key, wrong_key, meanings[word])


def main(args):
    plain = args[:1] == ["--plain"]
    if plain:
        args = args[1:]
    command, rest = args[0], args[1:]
    if command == "title":
        print(shown(lesson_title(rest[0]), plain))
    elif command == "line":
        print(shown(page_line(rest[0], int(rest[1]), rest[2:] == ["esperanto"]), plain))
    elif command == "shown":
        print(shown(rest[0], plain))
    elif command == "question":
        read_question(rest[0], rest[1], plain)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    if sys.argv[1:2] in (["--help"], ["-h"]):
        print(__doc__)
        sys.exit(0)
    main(sys.argv[1:])
