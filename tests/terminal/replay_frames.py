"""Plays what the terminal presenter sent on a terminal emulator (pyte) and
checks, at every key the course waited for, that the emulator's screen is
the grid: every character, and the colours of every cell as the terminal
type shows them (the background of every cell, the foreground and bold of
every cell that shows something).

    replay_frames.py RECORD COLOURS

RECORD is written by terminal_bytes --record (the bytes, and each cell's
character as the course shows it with UTF-8, and its attribute); COLOURS
is 16, 8 (bright foregrounds as bold) or 0 (no colours: bold alone). Exits
with 77 when pyte is missing.
"""
import sys

if sys.argv[1:] in (["--help"], ["-h"]):
    print(__doc__)
    sys.exit(0)

try:
    import pyte
except ImportError:
    print("SKIP: no pyte (apt-get install python3-pyte)")
    sys.exit(77)

# DOS colour numbers as pyte names them (SGR 33 is "brown").
NAMES = ["black", "blue", "green", "cyan", "red", "magenta", "brown", "white"]


def frames(path):
    data = open(path, "rb").read()
    at = 0
    while at < len(data):
        end = data.index(b"\n", at)
        length = int(data[at:end].split()[1])
        sent = data[end + 1:end + 1 + length]
        at = end + 1 + length + 1
        rows = []
        for _ in range(25):
            end = data.index(b"\n", at)
            text = data[at:end].decode()
            at = end + 1
            end = data.index(b"\n", at)
            attributes = [int(data[i:i + 2], 16) for i in range(at, end, 2)]
            at = end + 1
            rows.append(list(zip(text, attributes)))
        yield sent, rows


def expected_colours(attribute, colours):
    """foreground, background, bold as pyte should hold them."""
    fg, bg = attribute & 15, (attribute >> 4) & 15
    if colours == 16:
        return NAMES[fg & 7], NAMES[bg & 7], None
    if colours == 8:
        if (fg & 7) == 0 and (bg & 7) == 0:
            return "default", "default", fg >= 8
        return NAMES[fg & 7], NAMES[bg & 7], fg >= 8
    return "default", "default", fg >= 8


def main():
    path, colours = sys.argv[1], int(sys.argv[2])
    screen = pyte.Screen(80, 25)
    stream = pyte.ByteStream(screen)
    checked = 0
    for number, (sent, rows) in enumerate(frames(path)):
        stream.feed(sent)
        for row in range(25):
            for column in range(80):
                wanted_text, attribute = rows[row][column]
                cell = screen.buffer[row][column]
                fg, bg, bold = expected_colours(attribute, colours)
                shown = cell.data.strip() != ""
                faults = []
                if cell.data != wanted_text and not (wanted_text.strip() == "" and cell.data.strip() == ""):
                    faults.append(f"shows {cell.data!r}, not {wanted_text!r}")
                if cell.bg != bg:
                    faults.append(f"background {cell.bg}, not {bg}")
                if shown and cell.fg != fg:
                    faults.append(f"foreground {cell.fg}, not {fg}")
                if shown and bold is not None and bool(cell.bold) != bold:
                    faults.append(f"bold {cell.bold}, not {bold}")
                if faults:
                    print(f"FAIL: screen {number + 1}, row {row + 1}, column {column + 1}: " + "; ".join(faults))
                    print("\n".join(screen.display))
                    return 1
        checked += 1
    print(f"{checked} screens played back the same as the grid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
