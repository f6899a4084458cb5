# The colours the learner sees, read back from a real terminal: known cells
# of tutor's title screen and of the quiz's blue screen while the programs
# run, and of the last screen each prints after the end (the farewell, the
# quiz's title left by Ctrl-C), for a 16-colour terminal type, an 8-colour
# one that shows the bright colours as bold, and the Linux console, each
# with UTF-8 and without.
#
# How the colours are read back: tmux keeps each cell's colour as the
# program sent it (one of the 8 colours of SGR 30-37 and 40-47, one of the
# bright ones of SGR 90-97, bold) and "capture-pane -e" writes it back in
# those same numbers. tmux translates colours for its outer terminal only
# when it draws to an attached client, and these servers never have one, so
# nothing between the program and the capture changes a colour. The program
# is given the case's terminal type on its command line (TERM=), so it uses
# that type's terminfo strings whatever tmux's own type is. A cell then reads
# "93 44" (bright yellow on blue) in a 16-colour type and "bold 33 44" in an
# 8-colour one; the last screen is printed in fixed ANSI colours, 16 of them,
# in every type.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/robustness_lib.sh"
copy_course
need_data_files esp_baz.reg

# terminal type     locale     colours
CASES="
xterm-256color      C.UTF-8    16
xterm-256color      C          16
xterm               C.UTF-8    8
xterm               C          8
linux               C.UTF-8    8
linux               C          8
"
while read -r type _ _ <&3; do
    [ -n "$type" ] || continue
    infocmp "$type" > /dev/null 2>&1 || skip "no terminfo description of $type"
done 3<<< "$CASES"

# How a colour of the course reads back with 16 colours and with 8.
declare -A READS=(
    [yellow-on-blue/16]="93 44"     [yellow-on-blue/8]="bold 33 44"
    [white-on-green/16]="97 42"     [white-on-green/8]="bold 37 42"
    [white-on-blue/16]="97 44"      [white-on-blue/8]="bold 37 44"
)

# The cells looked at, a line each: a word that picks the row (the last row
# that holds it), the column, and the colour shown there.
# row holding       column  colour
TITLE_CELLS="
Idioma              7       white-on-green
Idioma              11      yellow-on-blue
Como                7       white-on-blue
Como                11      yellow-on-blue
"
FAREWELL_CELLS="
Kiam                7       white-on-green
Kiam                12      yellow-on-blue
"
QUIZ_CELLS="
KVIZARO             5       yellow-on-blue
KVIZARO             14      yellow-on-blue
KVIZARO             23      yellow-on-blue
Geral               21      yellow-on-blue
"

# Checks the cells of a table in a capture (live: the screen the program
# shows; after: the history and screen once it has ended) against the
# colours of a terminal with 16 or 8 of them.
expect_colours() {
    local what=$1 where=$2 colours=$3 cells=$4 text column colour expected actual
    if [ "$where" = live ]; then
        tmux -L "$SOCKET" capture-pane -p -e > "$WORK/capture.txt"
    else
        tmux -L "$SOCKET" capture-pane -p -e -S -40 > "$WORK/capture.txt"
    fi
    while read -r text column colour <&4; do
        [ -n "$text" ] || continue
        expected=${READS[$colour/$colours]}
        actual=$(python3 "$SOURCE_DIR/tests/terminal/cell_colour.py" "$text" "$column" < "$WORK/capture.txt")
        [ "$actual" = "$expected" ] \
            || fail "$what: the cell at column $column of the row with \"$text\" reads \"$actual\", not $colour (\"$expected\")"
    done 4<<< "$cells"
}

start_terminal
while read -r type locale colours <&3; do
    [ -n "$type" ] || continue
    setting="TERM=$type LANG=$locale LC_ALL=$locale"
    clear_terminal
    run "$setting ./tutor"
    if [ "$locale" = C.UTF-8 ]; then
        wait_for "Seu monitor"
        keys g
    fi
    wait_for "Sukceson al via lernado"
    settle_screen
    expect_colours "$setting, tutor's title screen" live "$colours" "$TITLE_CELLS"
    keys 9
    wait_for "Kiam eblos"
    keys Enter
    wait_for "EXIT=0"
    expect_colours "$setting, the farewell printed after the end" after 16 "$FAREWELL_CELLS"

    clear_terminal
    run "$setting ./vedaz"
    wait_for "Geral 2"
    settle_screen
    expect_colours "$setting, the quiz's title screen" live "$colours" "$QUIZ_CELLS"
    keys C-c
    wait_for "EXIT=255"
    expect_colours "$setting, the quiz's title printed after Ctrl-C" after 16 "$QUIZ_CELLS"
done 3<<< "$CASES"
