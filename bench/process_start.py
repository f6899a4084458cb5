#!/usr/bin/python3
"""Whole-process figures of the course, beside dialog(1) as a yardstick.

For each program: the time from its start to its first complete screen on
an 80 x 25 pseudo-terminal, its peak resident memory (VmHWM) once it waits
at that screen (tutor: at its title screen, after the letter-size answer),
and the instructions (callgrind) from its start to its first key wait.
dialog --menu drawing a comparable boxed menu is measured the same way in
the same rounds: each round starts the three in turn, and the figures
against dialog are medians of the per-round ratios, so a slower moment of
the machine weighs on both sides alike. Every output chunk is timed as it
arrives; the screen is rebuilt afterwards with pyte (Debian's python3-pyte)
to find the chunk that completed it, so the rebuilding costs nothing in the
figure.

    process_start.py COURSE_DIR [ROUNDS] [--json FILE]

ROUNDS is at least 15 (default 21); --json writes the figures for
bench/summary.py.

Linux only (/proc). Build tutor with -DGROWTH_PAUSE_MS=0 (bench/run.sh
does) so that the figure is the programs' own work, not the animation.
"""
import fcntl
import glob
import json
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
MIN_ROUNDS = 15  # fewer rounds give medians that wander from run to run
QUIET = 0.3  # seconds without output: the screen has settled


def environment():
    return {"PATH": "/usr/bin:/bin", "HOME": os.environ.get("HOME", "/tmp"),
            "TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}


def start(argv, cwd):
    """Starts a program on a new pseudo-terminal; gives its pid, the
    terminal's other end and the moment of the start: taken in the child
    just before it executes the program (the clock is the same in every
    process), so the harness's own fork counts in no figure."""
    moment_read, moment_write = os.pipe()
    pid, fd = pty.fork()
    if pid == 0:
        os.close(moment_read)
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        os.chdir(cwd)
        os.write(moment_write, struct.pack("d", time.perf_counter()))
        os.close(moment_write)
        os.execve(argv[0], argv, environment())
    os.close(moment_write)
    started = struct.unpack("d", os.read(moment_read, 8))[0]
    os.close(moment_read)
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


def reference_of(name, argv, cwd, answer=None, shows=None):
    """The program's complete first screen, from a first run."""
    first, _, _ = one_run(argv, cwd, answer)
    screen = screen_of(first)
    if shows and not any(shows in line for line in screen.display):
        print(f"  {name}: its first screen does not show {shows!r}")
        return None
    return signature(screen)


def instructions_to_first_wait(argv, cwd, wait_function):
    """Instructions (callgrind) from the program's start to the moment it
    first waits for a key: callgrind dumps its count on entering the key
    wait. None without valgrind."""
    valgrind = shutil.which("valgrind")
    if not valgrind:
        return None
    out = f"/tmp/verdalumo-callgrind.{os.getpid()}"
    for old in glob.glob(out + "*"):
        os.remove(old)
    pid, fd, _ = start([valgrind, "--tool=callgrind", f"--dump-before={wait_function}",
                        f"--callgrind-out-file={out}"] + argv, cwd)
    deadline = time.perf_counter() + 60
    while time.perf_counter() < deadline and not os.path.exists(out + ".1"):
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                os.read(fd, 65536)
            except OSError:
                break
    time.sleep(0.3)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)
    count = None
    if os.path.exists(out + ".1"):
        with open(out + ".1") as dump:
            for line in dump:
                if line.startswith(("summary:", "totals:")):
                    count = int(line.split()[1])
                    break
    for old in glob.glob(out + "*"):
        os.remove(old)
    return count


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: process_start.py COURSE_DIR [ROUNDS] [--json FILE]")
    course = os.path.abspath(sys.argv[1])
    rounds = max(int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 21, MIN_ROUNDS)
    json_file = sys.argv[sys.argv.index("--json") + 1] if "--json" in sys.argv else None
    dialog = shutil.which("dialog")
    if not dialog:
        print("  dialog is not installed (apt-get install dialog): no yardstick")
        return
    # name, command, what to type before the screen measured, a text it shows,
    # the function in which it waits for a key
    programs = [
        ("tutor", [f"{course}/tutor"], b"g", "VGA", "*read_key*"),
        ("vedaz", [f"{course}/vedaz"], None, "KVIZARO", "*read_key*"),
        ("dialog", [dialog, "--title", "VERDALUMO", "--menu", "Menu Principal", "15", "44",
                    "6", "1", "Como usar o programa?", "2", "O que é o Esperanto?",
                    "3", "Gramática", "4", "Exercícios", "5", "Vocabulário",
                    "*", "Sair"], None, "Menu Principal", "wget_wch"),
    ]
    references = {}
    for name, argv, answer, shows, _ in programs:
        references[name] = reference_of(name, argv, course, answer, shows)
        if references[name] is None:
            return
    print(f"{rounds} rounds, each starting tutor, vedaz and dialog --menu in turn (the order turning "
          f"round), terminal xterm-256color, 80 x 25, UTF-8")
    times = {name: [] for name, *_ in programs}
    memories = {name: [] for name, *_ in programs}
    ratios = {(name, what): [] for name in ("tutor", "vedaz") for what in ("start", "memory")}
    for round_number in range(rounds):
        shift = round_number % len(programs)
        figures = {}
        for name, argv, answer, _, _ in programs[shift:] + programs[:shift]:
            chunks, started, memory = one_run(argv, course, answer)
            seconds = seconds_to_complete(chunks, started, references[name])
            figures[name] = (seconds, memory)
            if seconds is not None:
                times[name].append(seconds)
            memories[name].append(memory)
        for name in ("tutor", "vedaz"):
            if figures[name][0] is not None and figures["dialog"][0] is not None:
                ratios[(name, "start")].append(figures[name][0] / figures["dialog"][0])
            ratios[(name, "memory")].append(figures[name][1] / figures["dialog"][1])
    results = {}
    for name, argv, answer, _, wait_function in programs:
        instructions = instructions_to_first_wait(argv, course, wait_function)
        start_ms = 1e3 * statistics.median(times[name]) if times[name] else float("nan")
        memory_mib = statistics.median(memories[name]) / 1024
        results[name] = {"start_ms": start_ms, "memory_mib": memory_mib, "instructions_to_first_wait": instructions}
        shown = f"{instructions / 1e6:5.2f} M" if instructions else "    -  "
        print(f"  {name:<7} start to first complete screen {start_ms:6.2f} ms, peak memory {memory_mib:5.2f} MiB, "
              f"instructions to the first key wait {shown}  (medians of {len(times[name])})")
    for name in ("tutor", "vedaz"):
        for what in ("start", "memory"):
            values = ratios[(name, what)]
            results[name][f"{what}_ratio"] = statistics.median(values) if values else None
        print(f"  {name}: start {results[name]['start_ratio']:4.2f} x dialog's, "
              f"memory {results[name]['memory_ratio']:4.2f} x dialog's (medians of the per-round ratios)")
    if json_file:
        with open(json_file, "w") as out:
            json.dump(results, out)


if __name__ == "__main__":
    main()
