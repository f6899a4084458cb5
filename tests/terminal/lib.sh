# Shared steps of the real-terminal tests: a program run by a shell inside
# tmux at 80 x 25, keys typed with send-keys and the screen read back with
# capture-pane. Every test runs on a tmux server of its own.
set -u

# Every test answers --help with what it checks and how it is run, and does
# nothing else.
if [ "${1:-}" = --help ] || [ "${1:-}" = -h ]; then
    sed -n '/^#/!q; s/^# \{0,1\}//p' "$0"
    echo "usage: bash $0 COURSE_DIR BUILD_DIR   (ctest runs it with the build's folders)"
    exit 0
fi

# A test that cannot run here says why and ends with 77, which ctest shows
# as skipped (SKIP_RETURN_CODE).
skip() {
    echo "SKIP: $*"
    exit 77
}

command -v tmux > /dev/null || skip "no tmux"
COURSE_DIR=$1
BUILD_DIR=$2
SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SOCKET="verdalumo-test-$$"
WORK=$(mktemp -d /tmp/verdalumo-term-XXXXXX)
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"; sleep 0.2; rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- screen ---"
    pane_text
    exit 1
}

# Copies the course (programs and data files) into the work folder.
copy_course() {
    cp "$COURSE_DIR"/tutor "$COURSE_DIR"/vedaz "$WORK"/
    cp "$COURSE_DIR"/*.250 "$COURSE_DIR"/*.reg "$WORK"/ 2>/dev/null || true
}

# Skips the test unless the build made every data file named.
need_data_files() {
    local file
    for file in "$@"; do
        [ -f "$WORK/$file" ] || skip "no $file built"
    done
}

# Starts a shell in an 80 x 25 terminal in the work folder, with a locale.
# The shell is bash, or the command line in TERMINAL_SHELL.
start_terminal() {
    local locale=${1:-C.UTF-8} width=${2:-80} height=${3:-25}
    TERMINAL_LOCALE=$locale
    tmux -L "$SOCKET" -f /dev/null new-session -d -x "$width" -y "$height" \
        "env -i HOME=$WORK PATH=/usr/bin:/bin TERM=screen LANG=$locale LC_ALL=$locale ${TERMINAL_SHELL:-bash --norc --noprofile}"
    tmux -L "$SOCKET" set-option -g status off >/dev/null
    tmux -L "$SOCKET" send-keys "cd $WORK && PS1='$ '" Enter
    sleep 0.2
    tmux -L "$SOCKET" send-keys "clear" Enter
    sleep 0.2
}

# Runs a command line in the terminal; its exit code is shown afterwards.
run() { tmux -L "$SOCKET" send-keys "$* ; echo EXIT=\$?" Enter; }

keys() { tmux -L "$SOCKET" send-keys "$@"; }

pane_text() { tmux -L "$SOCKET" capture-pane -p; }

# Runs a check every 0.1 s until it holds, at most 10 seconds; otherwise the
# test fails with the message. usage: poll_until MESSAGE COMMAND [ARGS...]
poll_until() {
    local message=$1
    shift
    for _ in $(seq 1 100); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$message"
}

shows() { pane_text | grep -q -- "$1"; }
shows_text() { pane_text | grep -q -F -- "$1"; }
shows_no_more() { ! shows "$1"; }

# Waits until the screen shows a text (a grep pattern), or a text taken as
# it is, or no longer shows a pattern.
wait_for() { poll_until "the screen never showed: $1" shows "$1"; }
wait_for_text() { poll_until "the screen never showed: $1" shows_text "$1"; }
wait_for_gone() { poll_until "the screen still shows: $1" shows_no_more "$1"; }

expect_screen() { shows "$1" || fail "the screen does not show: $1"; }
expect_screen_text() { shows_text "$1" || fail "the screen does not show: $1"; }
expect_no_screen() { ! shows "$1" || fail "the screen still shows: $1"; }

# One row of the screen (1 to 25) holds a text.
expect_row() {
    local row=$1 text=$2
    pane_text | sed -n "${row}p" | grep -q -F -- "$text" || fail "row $row does not show: $text"
}

# Course texts as the terminal of start_terminal shows them: unchanged in
# UTF-8, in the file notation without it (course_texts.py lists the commands).
texts() {
    local plain=--plain
    case $TERMINAL_LOCALE in *UTF-8 | *utf8) plain= ;; esac
    python3 "$SOURCE_DIR/tests/terminal/course_texts.py" $plain "$@"
}

# The terminal is back in its normal modes: line editing and echo.
expect_terminal_restored() {
    run "stty -a | tr ' ' '\n' | grep -x -e icanon -e echo | tr '\n' ' '"
    wait_for "^icanon echo"
}

# Starts tutor, answers the letter-size question and waits for the title
# screen with the main menu.
start_tutor_at_title() {
    run ./tutor
    wait_for "Seu monitor é VGA"
    keys g
    wait_for "Menu Principal"
}

# From a viewer's page menu: * leaves the viewer, * the chooser, and the
# title screen is back.
back_to_title_from_viewer() {
    keys '*'
    wait_for "Escolha o número"
    keys '*'
    wait_for "Menu Principal"
}

# From tutor's title screen: option 5, the quiz's bank menu, a bank (1 or
# 2) and a direction (1 or 2); the caller waits for the first question.
open_quiz_from_title() {
    local bank=$1 direction=$2
    keys 5
    wait_for "KVIZARO"
    keys "$bank"
    wait_for "Escolha a sua opção"
    keys "$direction"
}

# From a question of a quiz started from tutor: S ends the run, ENTER
# leaves the result, * the quiz, and tutor ends from its title screen.
end_quiz_and_tutor() {
    keys S
    wait_for "Resultado Final"
    keys Enter
    wait_for "Escolha a sua opção"
    keys '*'
    leave_tutor_at_title
}

# From the title screen: option 9, the farewell, ENTER; the shell ends with 0
# and leaves the terminal in order.
leave_tutor_at_title() {
    wait_for "Menu Principal"
    keys 9 Enter
    wait_for "EXIT=0"
    expect_terminal_restored
}

# The score line of a question screen after some answers, as the quiz
# writes it: right answers, questions answered, the rounded percentage of
# right ones over the answered count plus the quiz's 0.001.
score_line() {
    local right=$1 answered=$2
    awk -v right="$right" -v answered="$answered" \
        'BEGIN { printf "Poentoj: %3d   en %3d  -    %3.0f %%", right, answered, 100 * right / (answered + 0.001) }'
}

# Answers the next question of a quiz run over the bank esp_baz, right or
# wrong on purpose, after checking that it asks a word of the bank and
# offers three of its meanings; waits for the feedback and goes on with
# ENTER. QUIZ_RIGHT and QUIZ_ANSWERED count the run's answers (set both to
# 0 when a run starts): the question is taken once its score line shows them.
answer_question() {
    local how=$1 answer='' right_key wrong_key meaning score
    score=$(score_line "$QUIZ_RIGHT" "$QUIZ_ANSWERED")
    for _ in $(seq 1 100); do
        pane_text > "$WORK/question.txt"
        if grep -q -F -- "$score" "$WORK/question.txt" && ! grep -q "!!!" "$WORK/question.txt"; then
            answer=$(texts question "$SOURCE_DIR/course/esp_baz.tsv" "$WORK/question.txt" 2>&1) && break
        fi
        answer=
        sleep 0.1
    done
    [ -n "$answer" ] || fail "no question of the bank with the score line \"$score\": $(texts question \
        "$SOURCE_DIR/course/esp_baz.tsv" "$WORK/question.txt" 2>&1)"
    read -r right_key wrong_key meaning <<< "$answer"
    QUIZ_ANSWERED=$((QUIZ_ANSWERED + 1))
    if [ "$how" = right ]; then
        QUIZ_RIGHT=$((QUIZ_RIGHT + 1))
        keys "$right_key"
        wait_for "!!! Korekte !!!"
    else
        keys "$wrong_key"
        wait_for "!!! Erare !!!"
        expect_row 19 ">>>> Respondo: \"$meaning\""
    fi
    keys Enter
}

# With VERDALUMO_TERMINAL=screen the shell runs inside GNU screen, itself
# inside the tmux pane: the programs then talk to GNU screen's terminal
# emulation (TERM=screen), and tmux shows what GNU screen draws, so the
# same keys and screen reads work through both. ctest runs the tests that
# can as terminal.NAME.screen as well.
if [ "${VERDALUMO_TERMINAL:-tmux}" = screen ]; then
    type -P screen > /dev/null || skip "no GNU screen (no program screen on the PATH)"
    eval "tmux_$(declare -f start_terminal)"
    start_terminal() {
        tmux_start_terminal "$@"
        # Without autodetach GNU screen ends with the tmux pane instead of
        # living on, detached, after the test.
        echo "autodetach off" > "$WORK/screenrc"
        tmux -L "$SOCKET" send-keys "SCREENDIR=$WORK/.screen exec screen -c $WORK/screenrc -q bash --norc --noprofile" Enter
        sleep 0.5
        tmux -L "$SOCKET" send-keys "cd $WORK && PS1='$ '" Enter
        sleep 0.2
        tmux -L "$SOCKET" send-keys "clear" Enter
        poll_until "GNU screen never started" compgen -G "$WORK/.screen/*" > /dev/null
        sleep 0.2
    }
fi
