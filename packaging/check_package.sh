#!/usr/bin/env bash
# Checks the Debian package as a learner would get it: lintian finds no
# error and no warning; the package holds the course's layout, the desktop
# entry and both licences; unpacked into a temporary root with dpkg-deb -x,
# the course starts from there in a real terminal (tmux at 80 x 25) and
# shows its title screen, a lesson page, a quiz question and the farewell.
# With CI=true (CI's throwaway machine, as root) the package is also
# installed with dpkg -i, the course started as "verdalumo" along the PATH,
# and the package removed with dpkg -r, which must leave no file behind.
#
#   packaging/check_package.sh DEB_FILE
set -u
usage() { echo "usage: $0 DEB_FILE   (made by \"cpack -G DEB\" in the build folder)"; }
case ${1:-} in
    -h | --help) usage; exit 0 ;;
    '' | -*) usage >&2; exit 2 ;;
esac
DEB=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
[ -f "$DEB" ] || { echo "no such package: $1" >&2; exit 2; }

set -- "" ""
source "$(dirname "$0")/../tests/terminal/lib.sh"
ROOT=$WORK/root
COURSE=$ROOT/usr/lib/verdalumo

# lintian: errors and warnings fail, information is shown. Without lintian
# the check cannot be made: skipped (77), as the tests are.
type -P lintian > /dev/null || { echo "SKIP: no lintian (apt-get install lintian)"; exit 77; }
echo "== lintian $(basename "$DEB")"
lintian --display-info --fail-on error,warning "$DEB" 2>&1 | grep -v "running with root privileges" | tee "$WORK/lintian.txt"
[ "${PIPESTATUS[0]}" = 0 ] || { echo "FAIL: lintian found errors or warnings"; exit 1; }

# The layout: the command, both programs and every data file, the manual
# pages (with tutor and vedaz as links), the desktop entry and its icon,
# the copyright file with both licences and the README.
dpkg-deb -x "$DEB" "$ROOT" || { echo "FAIL: dpkg-deb -x failed"; exit 1; }
for file in usr/bin/verdalumo usr/lib/verdalumo/tutor usr/lib/verdalumo/vedaz; do
    [ -x "$ROOT/$file" ] || { echo "FAIL: no program /$file"; exit 1; }
done
for file in $(cd "$SOURCE_DIR/course" && ls -- [Ee][Ss][Pp]_*.txt *.tsv); do
    case $file in *.txt) built=${file%.txt}.250 ;; *) built=${file%.tsv}.reg ;; esac
    [ -s "$COURSE/$built" ] || { echo "FAIL: no data file /usr/lib/verdalumo/$built"; exit 1; }
done
for folder in man6 pt_BR/man6; do
    [ -s "$ROOT/usr/share/man/$folder/verdalumo.6.gz" ] || { echo "FAIL: no $folder/verdalumo.6.gz"; exit 1; }
    for link in tutor vedaz; do
        [ "$(readlink "$ROOT/usr/share/man/$folder/$link.6.gz")" = verdalumo.6.gz ] \
            || { echo "FAIL: $folder/$link.6.gz is not a link to verdalumo.6.gz"; exit 1; }
    done
done
desktop=$ROOT/usr/share/applications/verdalumo.desktop
desktop-file-validate "$desktop" || { echo "FAIL: the desktop entry is not valid"; exit 1; }
grep -qx "Terminal=true" "$desktop" && grep -qx "Categories=Education;Languages;" "$desktop" \
    || { echo "FAIL: the desktop entry does not run in a terminal under Education;Languages;"; exit 1; }
[ -s "$ROOT/usr/share/icons/hicolor/scalable/apps/verdalumo.svg" ] || { echo "FAIL: no icon"; exit 1; }
copyright=$ROOT/usr/share/doc/verdalumo/copyright
grep -qx "License: Expat" "$copyright" && grep -qx "License: CC-BY-SA-4.0" "$copyright" \
    || { echo "FAIL: the copyright file does not name both licences"; exit 1; }
[ -s "$ROOT/usr/share/doc/verdalumo/README.md" ] || { echo "FAIL: no README.md, which the title screen names"; exit 1; }
echo "layout: ok"

# The learner's road from a command line: the title screen, page 1 of
# lesson 1, a question of the quiz answered, and the farewell.
walk_course() {
    local command=$1
    keys clear Enter
    run "cd $WORK && $command"
    wait_for "Seu monitor é VGA"
    keys g
    wait_for "Menu Principal"
    expect_screen "VERDALUMO"
    keys 3
    wait_for_text "Escolha o número da lição"
    keys 1 Enter
    wait_for "<01>"
    expect_row 2 "$(texts title "$SOURCE_DIR/course/ESP_L01.txt")"
    expect_row 5 "<01>  $(texts line "$SOURCE_DIR/course/ESP_L01.txt" 1)"
    keys '*'
    wait_for_text "Escolha o número da lição"
    keys '*'
    wait_for "Menu Principal"
    keys 5
    wait_for "KVIZARO"
    keys 1
    wait_for_text "Escolha a sua opção"
    keys 2
    QUIZ_RIGHT=0 QUIZ_ANSWERED=0
    answer_question right
    wait_for_text "$(score_line 1 1)"
    keys S
    wait_for "Resultado Final"
    keys Enter
    wait_for_text "Escolha a sua opção"
    keys '*'
    wait_for "Menu Principal"
    keys '*'
    wait_for "Kiam eblos"
    keys Enter
    wait_for "EXIT=0"
    expect_terminal_restored
}

start_terminal
walk_course "$ROOT/usr/bin/verdalumo"
echo "unpacked course: ok"

[ "${CI:-}" = true ] || { echo "package checked (dpkg -i and -r only with CI=true)"; exit 0; }

# Installed: every file of the package is in place, verdalumo is found along
# the PATH and its manual by man; removed, nothing of it is left.
dpkg-deb -c "$DEB" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' | grep -v '^$' > "$WORK/files.txt"
dpkg -s verdalumo >/dev/null 2>&1 && { echo "FAIL: verdalumo is installed already; not touching it"; exit 1; }
trap "dpkg -r verdalumo >/dev/null 2>&1; $(trap -p EXIT | sed "s/^trap -- '//; s/' EXIT\$//")" EXIT
dpkg -i "$DEB" || { echo "FAIL: dpkg -i failed"; exit 1; }
# A slim system image may tell dpkg to leave manuals and documents out.
excluded() {
    local glob
    for glob in $(sed -n 's/^path-exclude[= ]*//p' /etc/dpkg/dpkg.cfg.d/* 2>/dev/null); do
        # shellcheck disable=SC2053
        [[ $1 == $glob ]] && return 0
    done
    return 1
}
while read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || excluded "$path" || { echo "FAIL: $path not installed"; exit 1; }
done < "$WORK/files.txt"
[ "$(PATH=/usr/bin:/bin command -v verdalumo)" = /usr/bin/verdalumo ] || { echo "FAIL: verdalumo not on the PATH"; exit 1; }
if ! excluded /usr/share/man/man6/verdalumo.6.gz; then
    man -w verdalumo >/dev/null && man -w tutor >/dev/null && man -w -L pt_BR vedaz >/dev/null \
        || { echo "FAIL: man does not find the installed manual pages"; exit 1; }
fi
walk_course verdalumo
echo "installed course: ok"
dpkg -r verdalumo || { echo "FAIL: dpkg -r failed"; exit 1; }
dpkg -s verdalumo 2>/dev/null | grep -q "^Status: install" && { echo "FAIL: verdalumo still installed"; exit 1; }
# Whatever the package alone put in place is gone: its files and links, and
# the folders no other package shares.
left=$(while read -r path; do
    if [ -L "$path" ] || [ -f "$path" ]; then echo "$path"; fi
done < "$WORK/files.txt")
for folder in /usr/lib/verdalumo /usr/share/doc/verdalumo; do
    [ -e "$folder" ] && left="$left $folder"
done
[ -z "$left" ] || { echo "FAIL: dpkg -r left behind: $left"; exit 1; }
echo "removed: ok"
echo "package checked"
