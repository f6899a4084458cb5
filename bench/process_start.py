#!/usr/bin/python3
"""Whole-process figures of the course, beside dialog(1) as a yardstick.

For each program: the time from its start to its first complete screen on
an 80 x 25 pseudo-terminal, and its peak resident memory (VmHWM) once it
waits at that screen (tutor: at its title screen, after the letter-size
answer). dialog --menu drawing a comparable boxed menu is measured the
same way in the same run. Every output chunk is timed as it arrives; the
screen is rebuilt afterwards with pyte (Debian's python3-pyte) to find the
chunk that completed it, so the rebuilding costs nothing in the figure.

    process_start.py COURSE_DIR [RUNS]

Linux only (/proc). Build tutor with -DGROWTH_PAUSE_MS=0 (bench/run.sh
does) so that the figure is the programs' own work, not the animation.
"""
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import sys
import termios
import time

if sys.argv[1:2] in (["--help"], ["-h"]):
    print(__doc__)
    sys.exit(0)

import pyte  # noqa: E402  (after --help, which needs no pyte)

COLUMNS, ROWS = 80, 25
QUIET = 0.3  # seconds without output: the screen has settled


def environment():
    return {"PATH": "/usr/bin:/bin", "HOME": os.environ.get("HOME", "/tmp"),
            "TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


def start(argv, cwd):
    """Starts a program on a new pseudo-terminal; gives its pid, the
    terminal's other end and the moment just before the start."""
    started = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        os.chdir(cwd)
        os.execve(argv[0], argv, environment())
    return pid, fd, started


def read_until_quiet(fd, chunks, limit=5.0):
    """Reads output as it comes, each chunk with its arrival time, until the
    program has been quiet for a while."""
    deadline = time.perf_counter() + limit
    while time.perf_counter() < deadline:
        ready, _, _ = select.select([fd], [], [], QUIET)
        if not ready:
            return
        try:
            data = os.read(fd, 65536)
        except OSError:
            return
        if not data:
            return
        chunks.append((time.perf_counter(), data))


def screen_of(chunks, upto=None):
    screen = pyte.Screen(COLUMNS, ROWS)
    stream = pyte.ByteStream(screen)
    for _, data in chunks[:upto]:
        stream.feed(data)
    return screen


def signature(screen):
    """The screen's text and colours, for comparing two screens."""
    return [[(cell.data, cell.fg, cell.bg, cell.bold) for cell in
             (screen.buffer[row][column] for column in range(COLUMNS))] for row in range(ROWS)]


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def stop(pid, fd):
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)


def one_run(argv, cwd, answer=None):
    """One start: the chunks, the moment of the start, and the peak memory at
    the screen the program waits at (after `answer` is typed, if any)."""
    pid, fd, started = start(argv, cwd)
    chunks = []
    read_until_quiet(fd, chunks)
    first = list(chunks)
    if answer:
        os.write(fd, answer)
        read_until_quiet(fd, chunks)
    memory = peak_memory_kib(pid)
    stop(pid, fd)
    return first, started, memory


def seconds_to_complete(chunks, started, reference):
    for upto in range(1, len(chunks) + 1):
        if signature(screen_of(chunks, upto)) == reference:
            return chunks[upto - 1][0] - started
    return None


def measure(name, argv, cwd, runs, answer=None, shows=None):
    first, _, _ = one_run(argv, cwd, answer)
    reference_screen = screen_of(first)
    if shows and not any(shows in line for line in reference_screen.display):
        print(f"  {name}: its first screen does not show {shows!r}")
        return None
    reference = signature(reference_screen)
    times, memories = [], []
    for _ in range(runs):
        chunks, started, memory = one_run(argv, cwd, answer)
        seconds = seconds_to_complete(chunks, started, reference)
        if seconds is not None:
            times.append(seconds)
        memories.append(memory)
    if not times:
        print(f"  {name}: the first screen never came out the same twice")
        return None
    result = (statistics.median(times), max(memories) / 1024)
    print(f"  {name:<34} start to first screen {1e3 * result[0]:6.2f} ms (median of {len(times)}), "
          f"peak memory {result[1]:5.2f} MiB")
    return result


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: process_start.py COURSE_DIR [RUNS]")
    course = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    print(f"{runs} starts each, terminal xterm-256color, 80 x 25, UTF-8")
    tutor = measure("tutor (letter-size question)", [f"{course}/tutor"], course, runs, b"g", "VGA")
    vedaz = measure("vedaz (title screen)", [f"{course}/vedaz"], course, runs, None, "KVIZARO")
    dialog = shutil.which("dialog")
    if not dialog:
        print("  dialog is not installed (apt-get install dialog): no yardstick")
        return
    yardstick = measure("dialog --menu", [dialog, "--title", "VERDALUMO", "--menu", "Menu Principal", "15", "44",
                                          "6", "1", "Como usar o programa?", "2", "O que é o Esperanto?",
                                          "3", "Gramática", "4", "Exercícios", "5", "Vocabulário",
                                          "*", "Sair"], course, runs, None, "Menu Principal")
    if tutor and vedaz and yardstick:
        for name, figures in (("tutor", tutor), ("vedaz", vedaz)):
            print(f"  {name}: start {figures[0] / yardstick[0]:4.2f} x dialog's, "
                  f"memory {figures[1] / yardstick[1]:4.2f} x dialog's")


if __name__ == "__main__":
    main()
