# File faults end the whole program with their run-time error number, one
# line on standard error, the screen not cleared and the terminal restored.
source "$(dirname "$0")/lib.sh"
copy_course
start_terminal

# A lesson file of some number of lines, in 251-byte records stored last-first.
make_lesson() {
    local lines=$1 out=$2
    python3 - "$lines" "$out" <<'PY'
import sys
n, out = int(sys.argv[1]), sys.argv[2]
doc = b"@*TT@*001" + b"".join(b"@line %d" % i for i in range(n - 2))
records = [doc[i:i + 250] for i in range(0, len(doc), 250)]
with open(out, "wb") as f:
    for r in reversed(records):
        f.write(bytes([len(r)]) + r.ljust(250, b" "))
PY
}

# Opens the first introductory text in tutor and expects an exit code.
expect_tutor_exit() {
    local code=$1 what=$2 names=${3:-Esp_Uso.250}
    keys clear Enter
    run "./tutor 2>err.txt"
    wait_for "Seu monitor é VGA"
    keys g
    wait_for "Menu Principal"
    keys 1
    if [ "$code" = 0 ]; then
        wait_for "<01>"
        keys '*' 9 Enter
    fi
    wait_for "EXIT=$code"
    [ "$code" = 0 ] || grep -q "^tutor: run-time error $code: .*$names" "$WORK/err.txt" \
        || fail "$what: no error line: $(cat "$WORK/err.txt")"
    [ "$code" = 0 ] || [ "$(wc -l < "$WORK/err.txt")" = 1 ] || fail "$what: more than one line on standard error"
    [ "$code" = 0 ] || expect_screen "Menu Principal"  # the screen as the caller drew it
    expect_terminal_restored
}

rm -f "$WORK/Esp_Uso.250"
expect_tutor_exit 2 "a missing lesson file"
: > "$WORK/Esp_Uso.250"
expect_tutor_exit 100 "an empty lesson file"
make_lesson 30 "$WORK/Esp_Uso.250"
head -c 10 /dev/zero >> "$WORK/Esp_Uso.250"
expect_tutor_exit 100 "whole records and 10 bytes"
make_lesson 320 "$WORK/Esp_Uso.250"
expect_tutor_exit 203 "more lines than the memory holds" "dynamic memory exhausted"
make_lesson 200 "$WORK/Esp_Uso.250"
expect_tutor_exit 0 "200 lines"

# The quiz: a missing bank, and a bank with nothing to draw.
keys clear Enter
rm -f "$WORK/esp_baz.reg"
run "./vedaz 2>err.txt"
wait_for "KVIZARO"
keys 1
wait_for "EXIT=2"
grep -q "^vedaz: run-time error 2: .*esp_baz.reg" "$WORK/err.txt" || fail "missing bank: $(cat "$WORK/err.txt")"
expect_screen "KVIZARO"
expect_terminal_restored

keys clear Enter
head -c 62 /dev/zero > "$WORK/esp_baz.reg"
run "./vedaz 2>err.txt"
wait_for "KVIZARO"
keys 1
wait_for "EXIT=100"
grep -q "^vedaz: run-time error 100: word bank esp_baz.reg holds no word pair" "$WORK/err.txt" \
    || fail "small bank: $(cat "$WORK/err.txt")"
expect_terminal_restored
