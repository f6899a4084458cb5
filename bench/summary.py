#!/usr/bin/python3
"""The figures of bench/run.sh against their goals, side by side with
dialog --menu where dialog has the same figure.

    summary.py BYTES_OUTPUT PAGE_CALLGRIND_FILE PROCESS_JSON [MEMORY_OUTPUT]

BYTES_OUTPUT is what terminal_bytes printed, PAGE_CALLGRIND_FILE the
callgrind file of terminal_bytes run with --collect-atstart=no (it counts
only the viewer's page changes), PROCESS_JSON what process_start.py --json
wrote, MEMORY_OUTPUT what memory_bench printed.
"""
import json
import re
import sys

if sys.argv[1:] in (["--help"], ["-h"]):
    print(__doc__)
    sys.exit(0)


def bytes_figures(path):
    """Ratio of bytes sent to changed cells' bytes, and the page count."""
    text = open(path).read()
    pages = re.search(r"viewer page change, all (\d+)\s.*ratio\s+([\d.]+)", text)
    whole = re.search(r"whole run after the first screen\s.*ratio\s+([\d.]+)", text)
    return int(pages.group(1)), float(pages.group(2)), float(whole.group(1))


def callgrind_total(path):
    try:
        for line in open(path):
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    except OSError:
        pass
    return None


def memory_figure(path):
    """Milliseconds to load and save both banks' cards, or None."""
    try:
        found = re.search(r"load and save, together\s+([\d.]+) ms", open(path).read())
    except OSError:
        return None
    return float(found.group(1)) if found else None


def main():
    pages, page_ratio, whole_ratio = bytes_figures(sys.argv[1])
    page_instructions = callgrind_total(sys.argv[2])
    process = json.load(open(sys.argv[3])) if len(sys.argv) > 3 else {}
    tutor, vedaz, dialog = (process.get(name, {}) for name in ("tutor", "vedaz", "dialog"))

    def mega(count):
        return f"{count / 1e6:.2f} M" if count else "-"

    def times(value):
        return f"{value:.2f}x" if value is not None else "-"

    rows = [
        ("start to the complete first screen, x dialog", times(tutor.get("start_ratio")),
         times(vedaz.get("start_ratio")), f"{dialog.get('start_ms', float('nan')):.2f} ms", "<= 0.70x"),
        ("peak resident memory at the title, x dialog", times(tutor.get("memory_ratio")),
         times(vedaz.get("memory_ratio")), f"{dialog.get('memory_mib', float('nan')):.2f} MiB", "<= 0.80x"),
        ("bytes / changed cells' bytes, whole run", f"{whole_ratio:.2f}x", "", "", "<= 1.20x"),
        ("bytes / changed cells' bytes, page change", f"{page_ratio:.2f}x", "", "", "<= 1.20x"),
        ("instructions, key to screen, page change",
         mega(page_instructions / pages if page_instructions else None), "", "", "<= 0.50 M"),
        ("instructions, start to the first key wait", mega(tutor.get("instructions_to_first_wait")),
         mega(vedaz.get("instructions_to_first_wait")), mega(dialog.get("instructions_to_first_wait")), "<= 1.50 M"),
    ]
    memory_ms = memory_figure(sys.argv[4]) if len(sys.argv) > 4 else None
    if memory_ms is not None:
        rows.append(("quiz memory: both banks loaded and saved", "", f"{memory_ms:.2f} ms", "", "<= 5 ms"))
    print(f"  {'figure':<46} {'tutor':>8} {'vedaz':>8} {'dialog':>10} {'goal':>10}")
    for figure, first, second, yardstick, goal in rows:
        print(f"  {figure:<46} {first:>8} {second:>8} {yardstick:>10} {goal:>10}")


if __name__ == "__main__":
    main()
