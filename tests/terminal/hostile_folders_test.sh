# Hostile folders and files: the quiz is started only from tutor's own
# folder, never from the current one, also where /proc is missing (a mount
# namespace with an empty /proc, where the test can make one); a lesson or
# bank file far larger than its format allows (a sparse file of 3 GB) is
# refused at once with its run-time error instead of being read for
# minutes; of two names that differ from the one asked for only in letter
# case, the first in byte order is taken; and a file that cannot be opened
# is named with the folder it was looked for in.
source "$(dirname "$0")/lib.sh"
copy_course
need_data_files esp_baz.reg Esp_Uso.250 ESP_L03.250
mkdir -p "$WORK/here"
# A quiz planted in the current folder, which must never run.
printf '#!/bin/sh\ntouch %s/planted_ran\n' "$WORK" > "$WORK/here/vedaz"
chmod +x "$WORK/here/vedaz"
start_terminal

# From the title screen: option 5 and what it shows, then back and out.
# Without /proc the sanitizers' own end fails (their leak check reads it),
# so there only the farewell is waited for, not the exit code.
expect_quiz_from_title() {
    local what=$1 shows=$2 end=${3:-exit}
    wait_for "Seu monitor é VGA"
    keys g
    wait_for "Menu Principal"
    keys 5
    wait_for_text "$shows"
    [ ! -e "$WORK/planted_ran" ] || fail "$what: the vedaz of the current folder was started"
    case $shows in KVIZARO) keys '*' ;; *) keys Enter ;; esac
    if [ "$end" = exit ]; then
        leave_tutor_at_title
    else
        poll_until "$what: no title screen after the quiz" shows "Menu Principal\|Aperte uma tecla"
        shows "Aperte uma tecla" && keys Enter  # the quiz's own end failed
        wait_for "Menu Principal"
        keys 9 Enter
        wait_for "^EXIT="
    fi
}

# Without /proc: by a relative path there is no folder to go by, so the
# quiz is missing; by its full path the real quiz starts.
if unshare -m true 2> /dev/null; then
    without_proc="unshare -m sh -c 'mount -t tmpfs none /proc && exec \"\$0\" 2> /dev/null'"
    keys clear Enter
    run "cd $WORK/here && $without_proc ../tutor"
    expect_quiz_from_title "relative path, no /proc" "(vedaz) não foi encontrado" farewell
    keys clear Enter
    run "cd $WORK/here && $without_proc $WORK/tutor"
    expect_quiz_from_title "full path, no /proc" KVIZARO farewell
else
    echo "(no mount namespace here: the cases without /proc are left out)"
fi
keys clear Enter
run "cd $WORK/here && ../tutor"
expect_quiz_from_title "relative path, /proc there" KVIZARO

# Far too large: refused at once, the terminal restored, nothing left running.
cp "$WORK/ESP_L03.250" "$WORK/ESP_L03.saved"
truncate -s 3G "$WORK/here/ESP_L03.250"
keys clear Enter
run "cd $WORK/here && ../tutor 2> ../err.txt"
wait_for "Seu monitor é VGA"
keys g
wait_for "Menu Principal"
keys 3
wait_for "Lições"
keys 3 Enter
poll_until "a 3 GB lesson file was not refused at once" shows "^EXIT=27"
grep -q "^tutor: run-time error 27: file too large: ESP_L03.250 in the current folder" "$WORK/err.txt" \
    || fail "3 GB lesson: $(cat "$WORK/err.txt")"
expect_terminal_restored
rm -f "$WORK/here/ESP_L03.250"

truncate -s 3G "$WORK/here/esp_baz.reg"
keys clear Enter
run "cd $WORK/here && ../vedaz 2> ../err.txt"
wait_for "KVIZARO"
keys 1
poll_until "a 3 GB word bank was not refused at once" shows "^EXIT=27"
grep -q "^vedaz: run-time error 27: file too large: esp_baz.reg" "$WORK/err.txt" \
    || fail "3 GB bank: $(cat "$WORK/err.txt")"
expect_terminal_restored
rm -f "$WORK/here/esp_baz.reg"

# Two case variants and no exact name: the first in byte order (capitals
# first), whichever was made first. The right first introductory text is
# ESP_USO.250; esp_uso.250 holds another text.
for order in "ESP_USO.250 esp_uso.250" "esp_uso.250 ESP_USO.250"; do
    rm -f "$WORK"/here/*.250
    for name in $order; do
        if [ "$name" = ESP_USO.250 ]; then
            cp "$WORK/Esp_Uso.250" "$WORK/here/$name"
        else
            cp "$WORK/ESP_L03.saved" "$WORK/here/$name"
        fi
    done
    keys clear Enter
    run "cd $WORK/here && ../tutor"
    wait_for "Seu monitor é VGA"
    keys g
    wait_for "Menu Principal"
    keys 1
    wait_for "<01>"
    expect_row 2 "$(texts title "$SOURCE_DIR/course/Esp_Uso.txt")"
    keys '*'
    leave_tutor_at_title
done
rm -f "$WORK"/here/*.250

# A file in the current folder that cannot be opened: the error the system
# gives, and the folder named. Root opens every file, so as root the
# program runs as the user nobody.
as_other=
if [ "$(id -u)" = 0 ]; then
    type -P setpriv > /dev/null || skip "running as root, and no setpriv to run as another user"
    as_other="setpriv --reuid=65534 --regid=65534 --clear-groups"
    chmod 755 "$WORK" "$WORK/here"
fi
cp "$WORK/Esp_Uso.250" "$WORK/here/Esp_Uso.250"
chmod 000 "$WORK/here/Esp_Uso.250"
keys clear Enter
run "cd $WORK/here && $as_other ../tutor 2> ../err.txt"
wait_for "Seu monitor é VGA"
keys g
wait_for "Menu Principal"
keys 1
wait_for "EXIT=13"
grep -q "^tutor: run-time error 13: cannot open Esp_Uso.250 in the current folder $WORK/here: " "$WORK/err.txt" \
    || fail "unreadable lesson: $(cat "$WORK/err.txt")"
expect_terminal_restored
