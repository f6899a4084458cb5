"""The colour of one cell of a screen captured with "tmux capture-pane -e".

    cell_colour.py TEXT COLUMN < capture

reads the capture from standard input, takes the last row that holds TEXT
and prints the colour of its cell at COLUMN (1 for the first) as the SGR
numbers that set it: the attributes on ("bold", "reverse", ...), then the
foreground and the background, e.g. "bold 33 44" or "93 44"; 39 and 49 stand
for the terminal's default colours. Exits with 1 when no row holds TEXT.
"""
import re
import sys

ATTRIBUTES = {1: "bold", 2: "dim", 3: "italic", 4: "underline", 5: "blink", 7: "reverse"}
SEQUENCE = re.compile(r"\x1b(?:\[([0-9;:]*)([@-~])|\][^\x07\x1b]*(?:\x07|\x1b\\)|[()][0-9A-Za-z]|.)")


class Pen:
    """The colour state that the capture's SGR sequences set, cell by cell."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.on = set()
        self.foreground = "39"
        self.background = "49"

    def apply(self, parameters):
        numbers = [int(n) if n else 0 for n in re.split("[;:]", parameters)] if parameters else [0]
        i = 0
        while i < len(numbers):
            n = numbers[i]
            if n == 0:
                self.reset()
            elif n in ATTRIBUTES:
                self.on.add(n)
            elif n == 22:
                self.on -= {1, 2}
            elif 23 <= n <= 27:
                self.on.discard(n - 20)
            elif 30 <= n <= 37 or 90 <= n <= 97 or n == 39:
                self.foreground = str(n)
            elif 40 <= n <= 47 or 100 <= n <= 107 or n == 49:
                self.background = str(n)
            elif n in (38, 48) and i + 1 < len(numbers):
                count = 3 if numbers[i + 1] == 5 else 5
                colour = ";".join(str(m) for m in numbers[i:i + count])
                if n == 38:
                    self.foreground = colour
                else:
                    self.background = colour
                i += count - 1
            i += 1

    def describe(self):
        return " ".join([ATTRIBUTES[n] for n in sorted(self.on)] + [self.foreground, self.background])


def cells(line, pen):
    """The row's characters, each with the colour it is shown in. capture-pane
    writes only the changes from the cell before, also across rows, so the
    pen goes on from the row above."""
    row = []
    position = 0
    for match in SEQUENCE.finditer(line):
        row += [(ch, pen.describe()) for ch in line[position:match.start()] if ch >= " "]
        if match.group(2) == "m":
            pen.apply(match.group(1))
        position = match.end()
    row += [(ch, pen.describe()) for ch in line[position:] if ch >= " "]
    return row


def main():
    text, column = sys.argv[1], int(sys.argv[2])
    capture = sys.stdin.buffer.read().decode("utf-8", "replace")
    pen = Pen()
    rows = [cells(line, pen) for line in capture.split("\n")]
    found = [row for row in rows if text in "".join(ch for ch, _ in row)]
    if not found:
        print(f"no row shows {text!r}")
        return 1
    row = found[-1]
    print(row[column - 1][1] if column <= len(row) else "39 49")
    return 0


if __name__ == "__main__":
    sys.exit(main())
