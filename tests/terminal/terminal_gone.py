"""A terminal that goes away without a hangup signal ends the programs.

    terminal_gone.py WORK_DIR CASE

Starts the case's program on a pseudo-terminal that is not its controlling
terminal (so closing it sends no SIGHUP), waits for a screen, closes the
terminal's other side and checks that the program and every process it
started end within a second, the program with 129 as after a hangup (a
program spinning on the dead terminal never ends). CASE: tutor, vedaz, or
quiz_from_tutor.
"""
import fcntl
import os
import pty
import select
import struct
import subprocess
import sys
import termios
import time

if sys.argv[1:] in (["--help"], ["-h"]):
    print(__doc__)
    sys.exit(0)

TEXTS = {"tutor": b"VGA", "vedaz": b"KVIZARO", "quiz_from_tutor": b"KVIZARO"}


def read_until(master, text, seconds=10):
    seen = b""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            seen += os.read(master, 65536)
            if text in seen.replace(b"\x1b", b""):
                return
    sys.exit(f"FAIL: the screen never showed {text!r}")


def descendants(pid):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid:
                found.append(int(entry))
                found += descendants(int(entry))
    return found


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def main():
    work, case = sys.argv[1], sys.argv[2]
    program = "vedaz" if case == "vedaz" else "tutor"
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    environment = {"PATH": "/usr/bin:/bin", "HOME": work, "TERM": "xterm-256color", "LC_ALL": "C.UTF-8"}
    child = subprocess.Popen([f"./{program}"], cwd=work, stdin=slave, stdout=slave, stderr=slave,
                             env=environment, start_new_session=True)
    os.close(slave)
    read_until(master, TEXTS[program if case != "quiz_from_tutor" else "tutor"])
    if case == "quiz_from_tutor":
        os.write(master, b"g")
        read_until(master, b"Menu Principal")
        os.write(master, b"5")
        read_until(master, TEXTS[case])
    started = descendants(child.pid)
    if case == "quiz_from_tutor" and not started:
        sys.exit("FAIL: no quiz running under tutor")
    os.close(master)
    deadline = time.monotonic() + 1.0
    while time.monotonic() < deadline and (child.poll() is None or any(alive(pid) for pid in started)):
        time.sleep(0.02)
    still = [pid for pid in [child.pid] + started if alive(pid)]
    if still:
        for pid in still:
            os.kill(pid, 9)
        sys.exit(f"FAIL: {case}: processes {still} still running a second after the terminal went away")
    if child.returncode != 129:
        sys.exit(f"FAIL: {case}: {program} ended with {child.returncode}, not 129")
    print(f"{case}: every process ended, {program} with 129")


if __name__ == "__main__":
    main()
