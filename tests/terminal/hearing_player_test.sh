# Hearing through a player: vedaz --ouvir with a stand-in "aplay" (a script
# in a folder of the test's PATH) that keeps what it is given, writes to its
# standard output and error, and then plays on for a long time. The player
# gets a WAV file of the asked word on its standard input; nothing it writes
# reaches the screen; the quiz does not wait for it; the key that moves on
# kills it, so at most one plays at a time; and none is left when the quiz
# ends. Skipped (77) without sox or libespeak-ng.
source "$(dirname "$0")/lib.sh"
command -v sox > /dev/null || skip "no sox (apt-get install sox)"
copy_course
need_data_files esp_baz.reg
mkdir -p "$WORK/bin" "$WORK/played"
cat > "$WORK/bin/aplay" << EOF
#!/bin/sh
echo "\$*" > "$WORK/played/\$\$.args"
cat /dev/stdin > "$WORK/played/\$\$.wav"
echo "ALSA lib pcm.c: unknown PCM default" >&2
echo "aplay speaking"
exec sleep 60
EOF
chmod +x "$WORK/bin/aplay"
(cd "$WORK" && PATH="$WORK/bin:/usr/bin:/bin" ./vedaz --ouvir < /dev/null > /dev/null 2>&1)
[ $? != 2 ] || skip "no libespeak-ng.so.1 with its eo voice (apt-get install libespeak-ng1)"

# The players started so far, by their process numbers.
players() { ls "$WORK/played" | sed -n 's/\.args$//p'; }
# A player still playing: its process is there and not a zombie.
playing() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat"; }
playing_count() {
    local count=0 player
    for player in $(players); do playing "$player" && count=$((count + 1)); done
    echo "$count"
}
started() { [ "$(players | wc -l)" -ge "$1" ] && [ -s "$WORK/played/$(players | tail -n 1).wav" ]; }

start_terminal
run "PATH=$WORK/bin:/usr/bin:/bin ./vedaz --ouvir"
wait_for "KVIZARO"
keys 1
wait_for "Escolha a sua opção"
keys 2
wait_for "Poentoj:   0   en   0"
poll_until "no player was started for the asked word" started 1
first=$(players)
expect_screen "Kion signifas"
expect_no_screen "ALSA\|aplay speaking"
[ "$(cat "$WORK/played/$first.args")" = "-q /dev/stdin" ] || fail "the player's arguments: $(cat "$WORK/played/$first.args")"
seconds=$(soxi -D "$WORK/played/$first.wav") || fail "the player was given no WAV file"
awk -v s="$seconds" 'BEGIN { exit !(s > 0.2) }' || fail "the asked word lasts $seconds s"
sleep 0.3
playing "$first" || fail "the player did not play on while the quiz waits"

# The answer key stops the voice; the next question starts one player.
keys 1
wait_for "!!! \(Korekte\|Erare\) !!!"
poll_until "the answer key did not stop the player" eval '! playing '"$first"
keys Enter
wait_for "en   1  -"
poll_until "no player for the second question" started 2
[ "$(playing_count)" = 1 ] || fail "$(playing_count) players play at once"
expect_no_screen "ALSA\|aplay speaking"

# Leaving the run stops it, and the quiz's end leaves no player behind.
keys S
wait_for "Resultado Final"
poll_until "leaving the run did not stop the player" test "$(playing_count)" = 0
keys Enter
wait_for "Escolha a sua opção"
keys 2
poll_until "no player for the third question" started 3
keys '*'
wait_for "Resultado Final"
keys Enter
wait_for "Escolha a sua opção"
keys '*'
wait_for "EXIT=0"
poll_until "a player plays on after the quiz ended" test "$(playing_count)" = 0
expect_no_screen "ALSA\|aplay speaking"
expect_terminal_restored
echo "$(players | wc -l) players started, each stopped by the key that moved on"
