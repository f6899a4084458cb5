# Steps the robustness tests share, on top of lib.sh: the pids of the
# programs running in the terminal, the screen modes tmux sees (alternate
# screen, cursor), exact screen comparisons, and the moments at which a test
# interrupts a program. Source it after lib.sh.

# The pid of the process running NAME that PARENT started (the terminal's
# shell if none) goes to PID; waits up to 5 seconds for it to appear.
find_program() {
    local name=$1 parent=${2:-}
    [ -n "$parent" ] || parent=$(pane_flag pane_pid)
    for _ in $(seq 1 50); do
        PID=$(pgrep -P "$parent" -x "$name" | head -1)
        [ -n "$PID" ] && return 0
        sleep 0.1
    done
    fail "no $name running under process $parent"
}

# A value of the terminal's pane as tmux knows it (a format variable).
pane_flag() { tmux -L "$SOCKET" display-message -p "#{$1}"; }

# The terminal is back as the shell had it: the normal screen, the cursor
# shown, line editing and echo on.
expect_all_restored() {
    local what=$1
    [ "$(pane_flag alternate_on)" = 0 ] || fail "$what: the terminal is left on the alternate screen"
    [ "$(pane_flag cursor_flag)" = 1 ] || fail "$what: the cursor is left hidden"
    expect_terminal_restored
}

# Clears the terminal between two runs so that old lines match no pattern.
clear_terminal() {
    keys clear Enter
    for _ in $(seq 1 50); do
        [ "$(pane_text | grep -c .)" -le 1 ] && return 0
        sleep 0.1
    done
    fail "the terminal was not cleared"
}

# The whole screen with its colours, and where the cursor stands.
exact_screen() {
    tmux -L "$SOCKET" capture-pane -p -e
    tmux -L "$SOCKET" display-message -p 'cursor #{cursor_x},#{cursor_y}'
}

# A screen of exact_screen without its colour sequences, to show differences.
without_colours() { sed 's/\x1b\[[0-9;]*m//g'; }

# Waits until the screen is exactly a saved one, colours and cursor
# included; shows the difference when it never is.
wait_for_exact() {
    local saved=$1 what=$2
    for _ in $(seq 1 50); do
        [ "$(exact_screen)" = "$saved" ] && return 0
        sleep 0.1
    done
    echo "--- difference, colours left out (saved, then now) ---"
    diff <(echo "$saved" | without_colours) <(exact_screen | without_colours) | head -30
    [ "$(echo "$saved" | without_colours)" = "$(exact_screen | without_colours)" ] \
        && echo "(the same text and cursor: the colours differ)"
    fail "$what: the screen is not drawn as before"
}

# Waits until the screen stops changing (windows grown, cursor placed) and
# keeps it in SETTLED.
settle_screen() {
    local now
    SETTLED=$(exact_screen)
    for _ in $(seq 1 30); do
        sleep 0.3
        now=$(exact_screen)
        [ "$now" = "$SETTLED" ] && return 0
        SETTLED=$now
    done
    fail "the screen never stopped changing"
}

# Waits until the program has read every key typed so far. The programs read
# the terminal in non-canonical mode, where the input queue counts each byte
# not yet read. A round trip to tmux and a short sleep first, so that tmux
# has written the keys to the terminal before the queue is looked at.
wait_keys_read() {
    local tty count
    tty=$(pane_flag pane_tty)
    sleep 0.1
    for _ in $(seq 1 50); do
        count=$(python3 -c '
import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0\0\0\0"))[0])' "$tty")
        [ "$count" = 0 ] && return 0
        sleep 0.1
    done
    fail "the program never read the keys typed ($count bytes waiting)"
}

# A copy of tutor in from-tutor/ whose quiz is a script that runs the real
# vedaz and keeps its exit code in quiz-code.txt, since tutor itself does not
# show it. The script ignores the stop signals so that only the quiz acts
# on them (the quiz sets its own handlers).
install_quiz_recorder() {
    mkdir -p "$WORK/from-tutor"
    cp "$WORK/tutor" "$WORK/from-tutor/tutor"
    cat > "$WORK/from-tutor/vedaz" <<EOF
#!/bin/sh
trap '' HUP INT TERM
"$WORK/vedaz"
echo \$? > "$WORK/quiz-code.txt"
EOF
    chmod +x "$WORK/from-tutor/vedaz"
}

# Waits until the recorded quiz has ended with a given exit code.
expect_quiz_code() {
    local code=$1 what=$2
    for _ in $(seq 1 100); do
        [ -s "$WORK/quiz-code.txt" ] && break
        sleep 0.1
    done
    [ "$(cat "$WORK/quiz-code.txt" 2>/dev/null)" = "$code" ] \
        || fail "$what: the quiz ended with '$(cat "$WORK/quiz-code.txt" 2>/dev/null)', not $code"
}

# The moments at which a test interrupts a program. Each starts from a clear
# shell prompt, leaves the program at that moment and puts the pid of the one
# to signal in TARGET (and tutor's in TUTOR).

# A window growing: "3" at the title screen opens the lesson chooser, whose
# three windows grow step by step; the moment is once the title is wiped.
moment_growth() {
    start_tutor_at_title
    find_program tutor
    TARGET=$PID
    keys 3
    wait_for_gone "Menu Principal"
}

# A page walk: ENTER on page 1 of lesson 1 walks the lesson to page 2. The
# walk is short, so the signal follows the key at once.
moment_page_walk() {
    start_tutor_at_title
    find_program tutor
    TARGET=$PID
    keys 3
    wait_for "Escolha o número da lição"
    keys 0 1
    wait_for "<01>"
    keys Enter
}

# An exercise pause: the first line of exercise file 1 waits for a key.
moment_exercise_pause() {
    start_tutor_at_title
    find_program tutor
    TARGET=$PID
    keys 4
    wait_for "La mistero de Jan 1\."
    keys 0 1
    wait_for "aperte ENTER"
}

# The farewell line, waiting for ENTER.
moment_farewell() {
    start_tutor_at_title
    find_program tutor
    TARGET=$PID
    keys 9
    wait_for "Kiam eblos"
}

# The first question of a quiz run (bank 1, Esperanto words asked).
at_first_question() {
    wait_for "KVIZARO"
    keys 1
    wait_for "Escolha a sua opção"
    keys 2
    wait_for "Kion signifas"
}

# A quiz question, the quiz run from the shell.
moment_quiz() {
    run ./vedaz
    wait_for "KVIZARO"
    find_program vedaz
    TARGET=$PID
    at_first_question
}

# Starts a tutor program, goes to its option 5 and waits for the quiz's
# title screen; TUTOR is tutor's pid.
open_quiz_from_tutor() {
    run "$1"
    wait_for "Seu monitor é VGA"
    keys g
    wait_for "Menu Principal"
    find_program tutor
    TUTOR=$PID
    keys 5
    wait_for "KVIZARO"
}

# Runs a table of cases, a line each: a moment (a moment_* step that sets
# TARGET), the signal sent to TARGET there, and the exit code the program
# ends with: the shell shows it, or, for the quiz started from tutor, the
# recorder keeps it and tutor goes on. After each the terminal must be
# restored.
run_signal_cases() {
    local moment signal code
    while read -r moment signal code <&3; do
        [ -n "$moment" ] || continue
        clear_terminal
        "moment_$moment"
        kill -"$signal" "$TARGET"
        if [ "$moment" = quiz_from_tutor ]; then
            expect_quiz_code "$code" "SIG$signal at $moment"
            wait_for "Menu Principal"
            expect_no_screen "EXIT="
            # The keyboard reaches tutor again: the first introductory text.
            keys 1
            wait_for "<01>"
            keys '*'
            leave_tutor_at_title
        else
            wait_for "EXIT=$code"
        fi
        expect_all_restored "SIG$signal at $moment"
    done 3<<< "$1"
}

# A quiz question, the quiz started from tutor's option 5 (the recorded one:
# tutor, the recording script, the quiz).
moment_quiz_from_tutor() {
    rm -f "$WORK/quiz-code.txt"
    open_quiz_from_tutor from-tutor/tutor
    find_program vedaz "$TUTOR"
    find_program vedaz "$PID"
    TARGET=$PID
    at_first_question
}
