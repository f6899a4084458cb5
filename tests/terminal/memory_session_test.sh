# The quiz's memory with whole programs in a real terminal: the installed
# command verdalumo turns it on (tutor hands --lembrar to the quiz) and
# "verdalumo --sem-memoria" keeps it off; the quiz killed with SIGKILL at
# random moments while answers are being kept leaves every file readable
# and no answer lost that the screen had counted; two quizzes at once keep
# both their answers; a damaged card file is
# set aside with one line on standard error; a state folder that cannot be
# made gives one line and the quiz goes on without memory.
source "$(dirname "$0")/lib.sh"
copy_course
need_data_files esp_baz.reg
PREFIX=$WORK/prefix
CMAKE=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")
"${CMAKE:-cmake}" --install "$BUILD_DIR" --prefix "$PREFIX" > "$WORK/install.log" 2>&1 \
    || { cat "$WORK/install.log"; echo "FAIL: cmake --install failed"; exit 1; }
STATE=$WORK/state
LOG=$STATE/verdalumo/answers.log
ENVIRONMENT="XDG_STATE_HOME=$STATE VERDALUMO_TODAY=2027-01-15"
start_terminal

answers_logged() { grep -c "^answer	" "$LOG" 2>/dev/null || echo 0; }

# From the course's title screen: the quiz, bank 1, one Esperanto word
# answered, the run left, the quiz and the course left.
one_answer_from_the_course() {
    wait_for "Seu monitor é VGA"
    keys g
    wait_for "Menu Principal"
    open_quiz_from_title 1 2
    wait_for "Kion signifas"
    keys 1
    wait_for "!!! \(Korekte\|Erare\) !!!"
    keys Enter
    wait_for "en   1"
    end_quiz_and_tutor
}

# The installed command: the memory is on, and the menu shows the review.
run "$ENVIRONMENT $PREFIX/bin/verdalumo"
one_answer_from_the_course
[ "$(answers_logged)" = 1 ] || fail "verdalumo kept $(answers_logged) answers, not 1"
grep -q "^run	2027-01-15	esp_baz.reg	eo	1	[01]$" "$LOG" || fail "no run line: $(cat "$LOG")"
keys clear Enter
wait_for_gone "EXIT="
run "$ENVIRONMENT $PREFIX/bin/verdalumo --sem-memoria"
one_answer_from_the_course
[ "$(answers_logged)" = 1 ] || fail "verdalumo --sem-memoria kept an answer"

# The report, with no screen: the word met is there.
keys clear Enter
wait_for_gone "EXIT="
run "$ENVIRONMENT $PREFIX/bin/verdalumo --progresso > $WORK/progress 2> $WORK/progress.err"
wait_for "EXIT=0"
grep -q "palavras vistas:   1 de 833" "$WORK/progress" || fail "the report: $(cat "$WORK/progress")"
[ ! -s "$WORK/progress.err" ] || fail "the report wrote to standard error: $(cat "$WORK/progress.err")"

# Kills at random moments while the learner answers as fast as keys come.
all_counted=0
for round in 1 2 3 4 5 6 7 8; do
    keys clear Enter
    wait_for_gone "EXIT="
    run "$ENVIRONMENT ./vedaz --lembrar"
    wait_for "KVIZARO"
    keys 1
    wait_for "Escolha a sua opção"
    keys 1
    wait_for "Kion signifas"
    before=$(answers_logged)
    for _ in $(seq 1 $((RANDOM % 12 + 3))); do keys 2 x; done
    sleep "0.$((RANDOM % 4))$((RANDOM % 10))"
    shell=$(tmux -L "$SOCKET" list-panes -F '#{pane_pid}')
    quiz=$(pgrep -P "$shell" -x vedaz) || fail "round $round: no quiz running"
    kill -KILL "$quiz"
    wait_for "EXIT=137"
    # The answers the score line left on screen counts were all judged, so
    # all kept (a kill in the middle of drawing may leave no score line).
    counted=$(pane_text | sed -n 's/.*Poentoj: *[0-9]* *en *\([0-9]*\).*/\1/p')
    counted=${counted:-0}
    logged=$(( $(answers_logged) - before ))
    [ "$logged" -ge "$counted" ] || fail "round $round: the screen counted $counted, the log kept $logged"
    "$COURSE_DIR/vedaz" --progresso > "$WORK/progress" 2> "$WORK/progress.err" \
        || fail "round $round: the memory does not read: $(cat "$WORK/progress.err")"
    [ ! -s "$WORK/progress.err" ] || fail "round $round: $(cat "$WORK/progress.err")"
    all_counted=$((all_counted + counted))
    keys reset Enter
done
[ "$all_counted" -gt 10 ] || fail "the kills came before any answer ($all_counted counted)"
echo "8 kills: $all_counted answers counted on screen, all of them kept"

# Two quizzes at once, in two windows, answering in turns: each run's
# answers are kept, and the card file written last holds them all.
keys clear Enter
wait_for_gone "EXIT="
before=$(answers_logged)
tmux -L "$SOCKET" new-window -d -n second \
    "cd $WORK && env -i HOME=$WORK PATH=/usr/bin:/bin TERM=screen LANG=C.UTF-8 $ENVIRONMENT ./vedaz --lembrar"
second() { tmux -L "$SOCKET" send-keys -t second "$@"; }
second_text() { tmux -L "$SOCKET" capture-pane -p -t second; }
run "$ENVIRONMENT ./vedaz --lembrar"
wait_for "KVIZARO"
poll_until "the second quiz never started" sh -c "tmux -L $SOCKET capture-pane -p -t second | grep -q KVIZARO"
keys 1
second 1
wait_for "Escolha a sua opção"
keys 2
second 1
for turn in 1 2 3 4 5; do
    keys 1
    second 2
    keys x
    second x
done
poll_until "the second quiz did not answer" sh -c "tmux -L $SOCKET capture-pane -p -t second | grep -q 'en   5'"
wait_for "en   5"
keys S
second S
wait_for "Resultado Final"
keys Enter '*'
second Enter '*'
wait_for "EXIT=0"
poll_until "the second quiz did not end" sh -c "! tmux -L $SOCKET list-windows | grep -q second"
[ $(( $(answers_logged) - before )) = 10 ] || fail "two quizzes kept $(( $(answers_logged) - before )) answers, not 10"
[ "$(grep -c "^run	2027-01-15	esp_baz.reg	\(eo\|pt\)	5	" "$LOG")" -ge 2 ] || fail "not both runs: $(tail -3 "$LOG")"
total=$(awk -F'\t' '$1 == "card" { sum += $7 } END { print sum }' "$STATE/verdalumo/esp_baz.cards")
[ "$total" = "$(answers_logged)" ] || fail "the card file holds $total answers, the log $(answers_logged)"

# A damaged card file: set aside, one line says where, the quiz goes on.
keys clear Enter
wait_for_gone "EXIT="
sed -i 's/^card\t/card\tX/' "$STATE/verdalumo/esp_baz.cards"
run "$ENVIRONMENT ./vedaz --lembrar 2> $WORK/err"
wait_for "KVIZARO"
keys S
wait_for "EXIT=0"
[ "$(wc -l < "$WORK/err")" = 1 ] || fail "not one line on standard error: $(cat "$WORK/err")"
grep -q -F "esp_baz.cards.damaged-2027-01-15" "$WORK/err" || fail "the line does not say where: $(cat "$WORK/err")"
[ -f "$STATE/verdalumo/esp_baz.cards.damaged-2027-01-15" ] || fail "the damaged file is not kept"

# A state folder under a plain file cannot be made, even by root.
keys clear Enter
wait_for_gone "EXIT="
touch "$WORK/plain-file"
run "XDG_STATE_HOME=$WORK/plain-file ./vedaz --lembrar 2> $WORK/err"
wait_for "KVIZARO"
keys 1
wait_for "Escolha a sua opção"
expect_no_screen "Revisar"
keys 3
wait_for "Ainda não está disponível tal opção"
keys Enter
wait_for "Escolha a sua opção"
keys '*'
wait_for "EXIT=0"
[ "$(wc -l < "$WORK/err")" = 1 ] || fail "not one line on standard error: $(cat "$WORK/err")"
grep -q "memory off" "$WORK/err" || fail "the line does not say so: $(cat "$WORK/err")"
echo "PASS"
