#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpus (corpus/<target>/): a few small,
real-looking inputs each. Texts are stored as the course stores them:
code page 860, an Esperanto letter as its base letter and "^"."""
import os
import sys
import zlib

if sys.argv[1:2] in (["--help"], ["-h"]):
    print("usage: make_corpus.py   (rewrites tests/fuzz/corpus/)\n")
    print(__doc__)
    sys.exit(0)

HERE = os.path.dirname(os.path.abspath(__file__))


def stored(text):
    return text.encode("cp860")


def lesson_file(lines):
    """Records of a length byte and 250 bytes, last record first; a cut
    never separates a letter from its mark."""
    document = b"".join(b"@" + stored(line) for line in lines)
    records = []
    while document:
        cut = min(250, len(document))
        if cut < len(document) and document[cut:cut + 1] in (b"^", b"~"):
            cut -= 1
        records.append(document[:cut])
        document = document[cut:]
    return b"".join(bytes([len(r)]) + r.ljust(250, b"\0") for r in reversed(records))


def bank_file(pairs):
    def field(text):
        data = stored(text)[:30]
        return bytes([len(data)]) + data.ljust(30, b" ")
    return b"".join(field(eo) + field(pt) for eo, pt in pairs)


def card_file(bank, log_bytes, cards, runs):
    """A card file as the memory writes it, its end line and CRC-32."""
    text = "verdalumo-cards 1\nbank\t%s\nlog\t%d\n" % (bank, log_bytes)
    text += "".join("card\t" + "\t".join(card) + "\n" for card in cards)
    text += "".join("run\t" + "\t".join(run) + "\n" for run in runs)
    body = text.encode("utf-8")
    return body + b"end\t%d\t%08x\n" % (len(cards) + len(runs), zlib.crc32(body))


ANSWER_LOG = ("verdalumo-log 1\n"
              "answer\t2027-01-15\tesp_baz.reg\teo\twrong\tc^evalo\n"
              "answer\t2027-01-15\tesp_baz.reg\tpt\tright\tdomo\n"
              "run\t2027-01-15\tesp_baz.reg\teo\t2\t1\n").encode("utf-8")

CORPUS = {
    "lesson_file_fuzz": {
        "one_record": lesson_file(["*TLição 1 - Pronúncia", "*001", "C^iu letero havas sian sonon.", ""]),
        "two_records": lesson_file([
            "*TLição 2 - Substantivos",
            "O substantivo termina sempre em -o: hundo (cão), domo (casa), s^ipo (navio).",
            "Uma linha comprida demais para a tela, que o leitor corta no octogésimo caractere sem reclamar.",
            "Eu~ropo, c^irkau~, g^ardeno, h^oro, j^urnalo.",
            "Plural: hundoj, domoj, s^ipoj. Acusativo: mi vidas la hundon.",
        ]),
        "three_records": lesson_file(["*TExercícios", "*002"] + ["%d. Traduza: la c^evalo kuras." % n for n in range(1, 19)]),
        "short_record": lesson_file(["*TLição 3", "Saluton!"])[:200],
    },
    "word_bank_fuzz": {
        "three_records": bank_file([("VERDALUMO", "Geral 1 (Básico)"), ("mi", "eu"), ("s^i", "ela")]),
        "five_records": bank_file([("VERDALUMO", "Geral 2 (Derivações)"), ("malbona", "ruim"),
                                   ("c^irkau~", "em volta"), ("g^ardeno", "jardim"), ("hundac^o", "cachorrinho")]),
        "header_only": bank_file([("VERDALUMO", "vazio")]),
        # an even header length byte: the target loads it as on a plain adapter
        "plain_adapter": bank_file([("VERDALUMO 10", "Geral 1"), ("vi", "você"), ("j^us", "agora há pouco")]),
    },
    "letters_fuzz": {
        "circumflex": b"c^irkau~",
        "all_twelve": b"C^G^H^J^S^U^c^g^h^j^s^u^",
        "mark_first": b"^abc",
        "double_mark": b"c^^ c^~ a^b x ^ 1^@~",
        "euro": b"Eu~ro",
        "stored_text": stored("Você fala? C^u vi parolas? ") + b"Mi s^atas la g^ardenon, ne la h^oron.",
    },
    "memory_files_fuzz": {
        "cards": card_file("esp_baz.reg", 120,
                           [("eo", "2027-01-15", "2027-01-16", "0.21200000", "6.41330000", "1", "1", "c^evalo"),
                            ("pt", "2027-01-15", "2027-01-17", "2.30650000", "2.11810397", "1", "0", "ação")],
                           [("2027-01-15", "rev", "12", "9")]),
        "empty_cards": card_file("esp_por.reg", 0, [], []),
        "log": ANSWER_LOG,
        "log_cut_short": ANSWER_LOG + b"answer\t2027-01-16\tesp_b",
    },
    "key_decoder_fuzz": {
        "up": b"\x1b[A",
        "f1_ss3": b"\x1bOP",
        "f5_tilde": b"\x1b[15~",
        "ctrl_up": b"\x1b[1;5A",
        "f1_linux": b"\x1b[[A",
        "alt_a": b"\x1ba",
        "lone_escapes": b"\x1b\x1b",
        "typed": "ĉu ação?\r".encode("utf-8") + b"\x7f\n",
        "mixed": b"a\x1b[24~\x1bOF\x1b[2~\xc3\xa7\x1b1",
        "long_number": b"\x1b[9999999999~",  # once overflowed the number
    },
}

for target, inputs in CORPUS.items():
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in inputs.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
