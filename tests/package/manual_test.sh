#!/usr/bin/env bash
# The manual pages: each source passes "mandoc -Tlint" without a warning and
# man renders it (as lintian does, with groff's warnings on) in UTF-8 and in
# the C locale, with every section the learner looks for. "cmake --install"
# puts them where man finds them: verdalumo(6) in English and in Brazilian
# Portuguese, tutor(6) and vedaz(6) as links to it. Skipped (77) when mandoc
# or man is missing.
#
#   manual_test.sh SOURCE_DIR BUILD_DIR
set -u
case ${1:-} in
    -h | --help) sed -n '2,/^$/s/^# \{0,1\}//p' "$0"; exit 0 ;;
esac
SOURCE_DIR=$(cd "$1" && pwd) BUILD_DIR=$(cd "$2" && pwd)
for tool in mandoc man; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
WORK=$(mktemp -d /tmp/verdalumo-man-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# page                  the section names it must have
PAGES="
man/verdalumo.6         NAME|SYNOPSIS|DESCRIPTION|KEYS|ENVIRONMENT|FILES|EXIT STATUS|EXAMPLES|SEE ALSO
man/pt_BR/verdalumo.6   NAME|SINOPSE|DESCRIÇÃO|TECLAS|AMBIENTE|ARQUIVOS|STATUS DE SAÍDA|EXEMPLOS|VEJA TAMBÉM
"
while read -r page sections; do
    [ -n "$page" ] || continue
    source=$SOURCE_DIR/$page
    mandoc -Tlint -W warning "$source" > "$WORK/lint" 2>&1 || fail "$page: mandoc -Tlint: $(cat "$WORK/lint")"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$source" > "$WORK/page" 2> "$WORK/warnings"
    [ ! -s "$WORK/warnings" ] || fail "$page: man warns: $(head -5 "$WORK/warnings")"
    IFS='|' read -r -a names <<< "$sections"
    for name in "${names[@]}"; do
        sed 's/.\x08//g' "$WORK/page" | grep -q -x -F "$name" || fail "$page: no section $name"
    done
    for code in 0 1 2 100 129 143 203 255; do
        sed 's/.\x08//g' "$WORK/page" | grep -q -E "^ +$code( |$)" || fail "$page: exit code $code not listed"
    done
    # Without UTF-8 the Esperanto letters come in the course's notation.
    LC_ALL=C MANWIDTH=80 man --warnings -l "$source" > "$WORK/plain" 2> "$WORK/warnings"
    [ ! -s "$WORK/warnings" ] || fail "$page in the C locale: man warns: $(head -5 "$WORK/warnings")"
    grep -q -F '"u^"' "$WORK/plain" && grep -q -F 'u^' "$WORK/plain" \
        || fail "$page in the C locale: no u^ for the Esperanto letter"
done <<< "$PAGES"

# Installed: man finds every name in both languages and shows the page.
CMAKE=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")
"${CMAKE:-cmake}" --install "$BUILD_DIR" --prefix "$WORK/prefix" > "$WORK/install.log" 2>&1 \
    || { cat "$WORK/install.log"; echo "FAIL: cmake --install failed"; exit 1; }
for language in "" pt_BR; do
    folder=$WORK/prefix/share/man/${language:+$language/}man6
    for name in verdalumo tutor vedaz; do
        found=$(ls "$folder/$name.6"* 2>/dev/null)
        [ -n "$found" ] || { fail "no $name.6 installed in $folder"; continue; }
        [ "$name" = verdalumo ] || [ -L "$found" ] || fail "$found is not a link to verdalumo.6"
        LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$found" 2>&1 | grep -q "^VERDALUMO(6)" \
            || fail "man -l $found does not show verdalumo(6)"
    done
    page=$(LC_ALL=C.UTF-8 MANPATH=$WORK/prefix/share/man man -w ${language:+-L $language} vedaz 2>&1)
    [ "${page#"$folder"/}" != "$page" ] || fail "man -w ${language:+-L $language }vedaz gives $page, not a page in $folder"
done

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
