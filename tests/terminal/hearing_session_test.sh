# Hearing in a whole session, checked as a table of the texts spoken at
# each screen: tutor --ouvir with the test setting VERDALUMO_HEARING_DIR,
# which makes every spoken text a numbered WAV file and a .txt of what the
# voice read, and starts no player. Lesson 1 pages 1 and 2 speak their
# hearing marks; exercise file 3 speaks nothing at its heading, then the
# dialogue without the speakers' names and the first task together, then
# the answer; the quiz speaks the asked Esperanto word at each question and
# nothing at its feedback, and, asking Portuguese, nothing at the question
# and the right Esperanto word at the feedback. What each page should say
# comes from "coursetool spoken", so the viewer and the author's listing
# agree. sox then checks that every recording lasts a plausible time for
# its text and is not silent. Skipped (77) without sox or libespeak-ng.
source "$(dirname "$0")/lib.sh"
command -v sox > /dev/null || skip "no sox (apt-get install sox)"
copy_course
need_data_files ESP_L01.250 esp_E03.250 esp_baz.reg
COURSETOOL=$BUILD_DIR/tools/coursetool
HEARD=$WORK/heard
mkdir -p "$HEARD" "$WORK/probe"
(cd "$WORK" && VERDALUMO_HEARING_DIR="$WORK/probe" ./vedaz --ouvir < /dev/null > /dev/null 2>&1)
[ $? != 2 ] || skip "no libespeak-ng.so.1 with its eo voice (apt-get install libespeak-ng1)"

# What coursetool lists as spoken on one page of a source.
spoken_on_page() { "$COURSETOOL" spoken "$SOURCE_DIR/course/$1" | sed -n "s/^[^:]*:[0-9]*: p$2 spoken:  //p"; }

# The texts spoken after the first HEARD_BEFORE, one a line, in their order.
# (Nothing is spoken between two steps: each text is recorded before its
# screen is sent.)
HEARD_BEFORE=0
texts_after() {
    local count=0 file
    for file in "$HEARD"/*.txt; do
        [ -e "$file" ] || continue
        count=$((count + 1))
        [ "$count" -gt "$1" ] && cat "$file"
    done
}

# One row of the table: the screen, then what it should have spoken (one
# text a line, empty for nothing), against what it did.
TABLE=
expect_spoken() {
    local screen_name=$1 expected=$2 got
    got=$(texts_after "$HEARD_BEFORE")
    HEARD_BEFORE=$(find "$HEARD" -name '*.txt' | wc -l)
    TABLE+=$(printf '\n%-34s %s' "$screen_name" "$(paste -s -d '|' <<< "$got")")
    [ "$got" = "$expected" ] || fail "at $screen_name the voice read:
${got:-(nothing)}
and should have read:
${expected:-(nothing)}"
}

# The word between quotes on a row, and the offered word beside <1>.
quoted_on_row() { pane_text | sed -n "${1}p" | sed 's/^[^"]*"//; s/".*//'; }
offered_first() { pane_text | sed -n 9p | sed 's/.*<1> *//; s/ *│.*//'; }

start_terminal
run "VERDALUMO_HEARING_DIR=$HEARD ./tutor --ouvir"
wait_for "Seu monitor é VGA"
keys g
wait_for "Menu Principal"
expect_spoken "title screen" ""

# Lesson 1, pages 1 and 2.
keys 3
wait_for "Escolha o número da lição"
keys 0 1
wait_for "<01>"
expect_spoken "lesson 1, page 1" "$(spoken_on_page ESP_L01.txt 1)"
[ -n "$(spoken_on_page ESP_L01.txt 1)" ] || fail "lesson 1 has no hearing marks on page 1"
keys Enter
wait_for "<02>"
expect_spoken "lesson 1, page 2" "$(spoken_on_page ESP_L01.txt 2)"
back_to_title_from_viewer

# Exercise file 3, page 1: the heading, the dialogue and its task, the answer.
dialogue=$(spoken_on_page esp_E03.txt 1)
# The page's text lines as the source has them (the start of each, which
# fits the window): the heading's second line, the task after the dialogue
# and its answer.
page_text() { awk '/^\*001/ { on = 1; next } /^\*0/ { on = 0 } on && !/^\*/' "$SOURCE_DIR/course/esp_E03.txt"; }
heading_2=$(page_text | sed -n 2p | cut -c1-30)
task_1=$(awk '/^\*D/ { getline; print; exit }' "$SOURCE_DIR/course/esp_E03.txt" | cut -c1-30)
answer_1=$(awk '/^\*D/ { getline; getline; print; exit }' "$SOURCE_DIR/course/esp_E03.txt" | sed 's/^ *//' | cut -c1-30)
keys 4
wait_for "Escolha o número"
keys 0 3
wait_for "<01>"
expect_spoken "exercise 3, heading line 1" ""
keys Enter
wait_for_text "$heading_2"
expect_spoken "exercise 3, heading line 2" ""
keys Enter
wait_for_text "$task_1"
expect_spoken "exercise 3, dialogue and task 1" "$(sed '$d' <<< "$dialogue")"
keys Enter
wait_for_text "$answer_1"
expect_spoken "exercise 3, answer 1" "$(tail -n 1 <<< "$dialogue")"
keys Enter
wait_for "<\*>Sai"
expect_spoken "exercise 3, page menu" ""
back_to_title_from_viewer

# The quiz: Esperanto asked, then Portuguese asked.
open_quiz_from_title 1 2
wait_for "Poentoj:   0   en   0"
expect_spoken "quiz, Esperanto asked" "$(quoted_on_row 7)"
keys 1
wait_for "!!! \(Korekte\|Erare\) !!!"
expect_spoken "quiz, Esperanto asked, feedback" ""
keys Enter
wait_for "en   1  -"
expect_spoken "quiz, Esperanto asked, question 2" "$(quoted_on_row 7)"
keys S
wait_for "Resultado Final"
keys Enter
wait_for "Escolha a sua opção"
keys 1
wait_for "Poentoj:   0   en   0"
expect_spoken "quiz, Portuguese asked" ""
right=$(offered_first)
keys 1
wait_for "!!! \(Korekte\|Erare\) !!!"
shows "Erare" && right=$(quoted_on_row 19)
expect_spoken "quiz, Portuguese asked, feedback" "$right"
keys Enter
wait_for "en   1  -"
expect_spoken "quiz, Portuguese asked, question 2" ""
end_quiz_and_tutor
echo "screen                             spoken (| between texts)$TABLE"

# Every recording: a plausible length for its text, and a voice in it.
for sound in "$HEARD"/*.wav; do
    text=$(cat "${sound%.wav}.txt")
    seconds=$(soxi -D "$sound")
    loudest=$(sox "$sound" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }')
    awk -v s="$seconds" -v n="${#text}" 'BEGIN { exit !(s >= 0.1 && s <= 0.12 * n + 1.5) }' \
        || fail "$(basename "$sound") lasts $seconds s for \"$text\""
    awk -v a="$loudest" 'BEGIN { exit !(a >= 0.1) }' || fail "$(basename "$sound") is silent (peak $loudest): \"$text\""
done
echo "$(ls "$HEARD"/*.wav | wc -l) recordings, each of a plausible length and not silent"
