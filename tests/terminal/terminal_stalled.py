"""A terminal that stops reading does not keep a program from ending.

    terminal_stalled.py WORK_DIR SIGNAL

Starts tutor on a pseudo-terminal, opens lesson 7 and then stops reading
the terminal while it types page keys, until tutor waits for ever in a
write of a page; then sends the signal (TERM, HUP, or INT as Ctrl-C typed)
and checks that tutor ends within a second with its code (143, 129, 255)
and puts the terminal's modes back.
"""
import fcntl
import os
import pty
import signal
import struct
import subprocess
import sys
import termios
import time

if sys.argv[1:] in (["--help"], ["-h"]):
    print(__doc__)
    sys.exit(0)

# The screen waits of the terminal-gone test, after the --help above.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_gone import read_until  # noqa: E402

CODES = {"TERM": 143, "HUP": 129, "INT": 255}


def waits_in_write(pid):
    """True when the process sleeps in write(2), as /proc tells."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            state = stat.read().rsplit(")", 1)[1].split()[0]
        with open(f"/proc/{pid}/wchan") as wchan:
            where = wchan.read()
    except OSError:
        return False
    return state == "S" and ("write" in where or where == "wait_woken")


def main():
    work, name = sys.argv[1], sys.argv[2]
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    modes_before = termios.tcgetattr(slave)
    environment = {"PATH": "/usr/bin:/bin", "HOME": work, "TERM": "xterm-256color", "LC_ALL": "C.UTF-8"}
    def own_terminal():
        """The pseudo-terminal as the child's controlling terminal, so that
        a typed Ctrl-C is a signal to it."""
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    child = subprocess.Popen(["./tutor"], cwd=work, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
                             env=environment, preexec_fn=own_terminal)
    read_until(master, b"VGA")
    os.write(master, b"g")
    read_until(master, b"Menu Principal")
    os.write(master, b"37\r")
    read_until(master, b"<01>")
    # From here on nothing is read: page after page fills the terminal's
    # buffer until a write waits.
    deadline = time.monotonic() + 10
    while not waits_in_write(child.pid):
        if time.monotonic() > deadline:
            child.kill()
            sys.exit("FAIL: tutor never came to wait in a write")
        os.write(master, b"2345678901")
        time.sleep(0.05)
    time.sleep(0.2)
    if name == "INT":
        os.write(master, b"\x03")
    else:
        child.send_signal(getattr(signal, "SIG" + name))
    try:
        code = child.wait(timeout=1.0)
    except subprocess.TimeoutExpired:
        child.kill()
        sys.exit(f"FAIL: SIG{name}: tutor still waits in its write a second later")
    if code != CODES[name]:
        sys.exit(f"FAIL: SIG{name}: tutor ended with {code}, not {CODES[name]}")
    modes_after = termios.tcgetattr(slave)
    if modes_after != modes_before:
        sys.exit(f"FAIL: SIG{name}: the terminal's modes were left changed")
    print(f"SIG{name}: tutor ended with {code} while its output waited, the modes put back")


if __name__ == "__main__":
    main()
