# Terminals the programs cannot drive safely are refused like an unknown
# type, before anything reaches the terminal: a description (made with tic
# in a folder of the test's, reached through TERMINFO) whose moves or
# colours take a text parameter, a TERM that holds control bytes or runs
# on for 100,000 characters (shown escaped and cut), and a process that can
# open no file (ulimit -n), where the line names that cause. Each case runs
# under dash, which does not put the terminal's modes back itself, so the
# modes compared before and after are the ones the program left.
source "$(dirname "$0")/lib.sh"
type -P dash > /dev/null || skip "no dash"
type -P tic > /dev/null || skip "no tic"
copy_course
start_terminal

# name       the description's capabilities
ENTRIES='
cup_text     cup=\E[%p1%s;%p2%sH,
cup_length   cup=\E[%p1%l%d;%p2%dH, cuf=\E[%p1%dC,
setaf_text   cup=\E[%i%p1%d;%p2%dH, setaf=\E[3%p1%:-2sm,
'
while read -r name capabilities; do
    [ -n "$name" ] || continue
    printf '%s|crafted for the test,\n\t%s\n' "$name" "$capabilities" > "$WORK/$name.src"
    tic -x -o "$WORK/terminfo" "$WORK/$name.src" 2> /dev/null || fail "tic did not compile $name"
done <<< "$ENTRIES"

# One case: the program under dash with a setting; the exit code, whether
# the modes are as before, and standard error go to files.
cat > "$WORK/one_case.sh" <<'EOF'
before=$(stty -g)
"$@" 2> err.txt
echo $? > code.txt
[ "$(stty -g)" = "$before" ] && echo same > modes.txt || echo changed > modes.txt
EOF

# Runs a case and checks its end: exit code 1, one line on standard error
# holding a text, no control byte in it, at most 120 characters, the modes
# as they were, and no process left behind.
expect_refused() {
    local what=$1 text=$2
    shift 2
    rm -f "$WORK"/code.txt "$WORK"/modes.txt "$WORK"/err.txt
    clear_terminal
    run "dash one_case.sh timeout --foreground 5 $*"
    poll_until "$what: the case never ended" test -s "$WORK/modes.txt"
    [ "$(cat "$WORK/modes.txt")" = same ] || fail "$what: the terminal's modes were left changed"
    [ "$(cat "$WORK/code.txt")" = 1 ] || fail "$what: exit code $(cat "$WORK/code.txt"), not 1"
    [ "$(wc -l < "$WORK/err.txt")" = 1 ] || fail "$what: not one line on standard error: $(cat -v "$WORK/err.txt")"
    grep -q -F -- "$text" "$WORK/err.txt" || fail "$what: standard error lacks \"$text\": $(cat -v "$WORK/err.txt")"
    ! LC_ALL=C grep -q '[[:cntrl:]]' "$WORK/err.txt" || fail "$what: a control byte on standard error: $(cat -v "$WORK/err.txt")"
    [ "$(wc -c < "$WORK/err.txt")" -le 121 ] || fail "$what: a line of $(wc -c < "$WORK/err.txt") bytes"
    ! pgrep -f "$WORK/(tutor|vedaz)" > /dev/null || fail "$what: a program is left running"
}

for program in tutor vedaz; do
    while read -r name _; do
        [ -n "$name" ] || continue
        expect_refused "$program with the entry $name" "unknown terminal type \"$name\"" \
            env TERMINFO="$WORK/terminfo" TERM="$name" "$WORK/$program"
    done <<< "$ENTRIES"
    # The terminal's shell makes these TERMs (the test types the command).
    expect_refused "$program with a TERM of control bytes" 'unknown terminal type "x\x1b]2;X\x07\x1b[2J"' \
        env 'TERM="$(printf "x\033]2;X\007\033[2J")"' "$WORK/$program"
    expect_refused "$program with a TERM of 100,000 letters" 'unknown terminal type "aaaa' \
        env 'TERM="$(head -c 100000 /dev/zero | tr "\0" a)"' "$WORK/$program"
    expect_refused "$program that can open no file" "no file can be opened" \
        sh -c "'ulimit -n 5; exec $WORK/$program'"
done
