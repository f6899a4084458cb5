# The installed command verdalumo turns hearing on by itself: where the
# voice is found the course speaks (here into the test setting's folder,
# VERDALUMO_HEARING_DIR), with --sem-som it does not, and where the voice
# is missing (ESPEAK_DATA_PATH pointing at an empty folder) the course
# starts all the same, silently: no line about sound, the title screen as
# always, nothing spoken. The quiz that tutor starts hears too. Skipped (77)
# without libespeak-ng.
source "$(dirname "$0")/lib.sh"
copy_course
need_data_files esp_E03.250 esp_baz.reg
mkdir -p "$WORK/probe" "$WORK/no-voice"
(cd "$WORK" && VERDALUMO_HEARING_DIR="$WORK/probe" ./vedaz --ouvir < /dev/null > /dev/null 2>&1)
[ $? != 2 ] || skip "no libespeak-ng.so.1 with its eo voice (apt-get install libespeak-ng1)"
PREFIX=$WORK/prefix
CMAKE=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")
"${CMAKE:-cmake}" --install "$BUILD_DIR" --prefix "$PREFIX" > "$WORK/install.log" 2>&1 \
    || { cat "$WORK/install.log"; echo "FAIL: cmake --install failed"; exit 1; }

# The task after exercise 3's dialogue, as far as the window shows it.
TASK_1=$(awk '/^\*D/ { getline; print; exit }' "$SOURCE_DIR/course/esp_E03.txt" | cut -c1-30)

spoken_count() { find "$1" -name '*.txt' 2> /dev/null | wc -l; }

# Starts the installed course with a setting and an option, opens exercise
# file 3 and shows its dialogue, then the quiz's first Esperanto question,
# and leaves.
visit_course() {
    local heard=$1 setting=$2 option=$3
    mkdir -p "$heard"
    run "VERDALUMO_HEARING_DIR=$heard $setting $PREFIX/bin/verdalumo $option"
    wait_for "Seu monitor é VGA"
    expect_no_screen "sem som\|no sound"
    keys g
    wait_for "Menu Principal"
    keys 4
    wait_for "Escolha o número"
    keys 0 3
    wait_for "<01>"
    keys Enter Enter
    wait_for_text "$TASK_1"
    keys Enter Enter
    wait_for "<\*>Sai"
    back_to_title_from_viewer
    open_quiz_from_title 1 2
    wait_for "Poentoj:   0   en   0"
    end_quiz_and_tutor
}

start_terminal
visit_course "$WORK/on" "" ""
[ "$(spoken_count "$WORK/on")" -ge 17 ] || fail "verdalumo spoke $(spoken_count "$WORK/on") texts, not the dialogue and the quiz's word"
first_line=$("$BUILD_DIR/tools/coursetool" spoken "$SOURCE_DIR/course/esp_E03.txt" | sed -n 's/^[^:]*:[0-9]*: p1 spoken:  //p' | head -n 1)
grep -q -x -F "$first_line" "$WORK"/on/*.txt || fail "verdalumo did not speak the dialogue's first line: $first_line"
keys clear Enter
visit_course "$WORK/off" "" --sem-som
[ "$(spoken_count "$WORK/off")" = 0 ] || fail "verdalumo --sem-som spoke $(spoken_count "$WORK/off") texts"
keys clear Enter
visit_course "$WORK/no-voice-heard" "ESPEAK_DATA_PATH=$WORK/no-voice" ""
[ "$(spoken_count "$WORK/no-voice-heard")" = 0 ] || fail "verdalumo without the voice spoke"
echo "verdalumo hears where it can, is silent with --sem-som, and starts silently without the voice"
