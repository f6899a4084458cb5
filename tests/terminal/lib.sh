# Shared steps of the real-terminal tests: a program run by a shell inside
# tmux at 80 x 25, keys typed with send-keys and the screen read back with
# capture-pane. Every test runs on a tmux server of its own.
set -u
COURSE_DIR=$1
BUILD_DIR=$2
SOCKET="verdalumo-test-$$"
WORK=$(mktemp -d /tmp/verdalumo-term-XXXXXX)
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null; sleep 0.2; rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- screen ---"
    screen
    exit 1
}

# Copies the course (programs and data files) into the work folder.
copy_course() {
    cp "$COURSE_DIR"/tutor "$COURSE_DIR"/vedaz "$WORK"/
    cp "$COURSE_DIR"/*.250 "$COURSE_DIR"/*.reg "$WORK"/ 2>/dev/null || true
}

# Starts a shell in an 80 x 25 terminal in the work folder, with a locale.
start_terminal() {
    local locale=${1:-C.UTF-8} width=${2:-80} height=${3:-25}
    tmux -L "$SOCKET" -f /dev/null new-session -d -x "$width" -y "$height" \
        "env -i HOME=$WORK PATH=/usr/bin:/bin TERM=screen LANG=$locale LC_ALL=$locale bash --norc --noprofile"
    tmux -L "$SOCKET" set-option -g status off >/dev/null
    tmux -L "$SOCKET" send-keys "cd $WORK && PS1='$ '" Enter
    sleep 0.2
    tmux -L "$SOCKET" send-keys "clear" Enter
    sleep 0.2
}

# Runs a command line in the terminal; its exit code is shown afterwards.
run() { tmux -L "$SOCKET" send-keys "$* ; echo EXIT=\$?" Enter; }

keys() { tmux -L "$SOCKET" send-keys "$@"; }

screen() { tmux -L "$SOCKET" capture-pane -p; }

# Waits until the screen shows a text (a grep pattern), at most 10 seconds.
wait_for() {
    local pattern=$1
    for _ in $(seq 1 100); do
        screen | grep -q -- "$pattern" && return 0
        sleep 0.1
    done
    fail "the screen never showed: $pattern"
}

expect_screen() { screen | grep -q -- "$1" || fail "the screen does not show: $1"; }
expect_no_screen() { ! screen | grep -q -- "$1" || fail "the screen still shows: $1"; }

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

# From the title screen: option 9, the farewell, ENTER; the shell ends with 0
# and leaves the terminal in order.
leave_tutor_at_title() {
    wait_for "Menu Principal"
    keys 9 Enter
    wait_for "EXIT=0"
    expect_terminal_restored
}
