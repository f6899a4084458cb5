#!/bin/sh
# The taught-before-used check finds every word that a teacher's reading
# found used before the course glossed it, on the course texts as they
# stood at that reading (commit 4c2a6b7), with today's known words.
# Needs git and that commit in the repository's history.
#   issue_words_test.sh COURSETOOL SOURCE_DIR WORD_LIST

case $1 in
    -h | --help) sed -n '2,/^$/s/^# \{0,1\}//p' "$0"; exit 0 ;;
esac
coursetool=$1 source_dir=$2 list=$3
reading=4c2a6b7
command -v git >/dev/null 2>&1 || { echo "SKIP: no git to read the course of $reading"; exit 77; }
git -C "$source_dir" cat-file -e "$reading^{commit}" 2>/dev/null ||
    { echo "SKIP: commit $reading is not in this repository's history"; exit 77; }
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
git -C "$source_dir" archive "$reading" course | tar -x -C "$dir" || exit 1
cp "$source_dir/course/known_words.lst" "$dir/course/" || exit 1
"$coursetool" check "$dir"/course/*.txt "$dir"/course/*.tsv 2>"$dir/faults" >/dev/null
"$coursetool" untaught "$dir"/course/*.txt | sed "s|$dir/course/||"
missed=0
grep -v '^#' "$list" | while read -r file words; do
    for word in $words; do
        if ! grep -q "/$file\.txt:[0-9]*: \"$word" "$dir/faults"; then
            echo "not found: $file $word"
            echo missed >>"$dir/missed"
        fi
    done
done
[ ! -e "$dir/missed" ] || exit 1
echo "every word of the reading's list is found"
