#!/usr/bin/env bash
# The command line of tutor, vedaz and the installed command verdalumo:
# --help and -h print the usage on standard output, --version the name and
# version, both with exit code 0; anything else gives one line and the usage
# hint on standard error and exit code 2. All of it with no terminal at all
# (standard input /dev/null, output to files): the options come before the
# terminal check. Without UTF-8 the usage is printed with plain letters.
#
#   command_line_test.sh COURSE_DIR BUILD_DIR VERSION
set -u
case ${1:-} in
    -h | --help) sed -n '2,/^$/s/^# \{0,1\}//p' "$0"; exit 0 ;;
esac
COURSE_DIR=$(cd "$1" && pwd) BUILD_DIR=$(cd "$2" && pwd) VERSION=$3
WORK=$(mktemp -d /tmp/verdalumo-cli-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The installed course, for the command verdalumo.
CMAKE=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")
"${CMAKE:-cmake}" --install "$BUILD_DIR" --prefix "$WORK/prefix" > "$WORK/install.log" 2>&1 \
    || { cat "$WORK/install.log"; echo "FAIL: cmake --install failed"; exit 1; }

# Runs a command line from an empty folder, with no terminal; sets CODE,
# and OUT and ERR to the two streams.
run() {
    mkdir -p "$WORK/here"
    (cd "$WORK/here" && env "$@" </dev/null >"$WORK/out" 2>"$WORK/err")
    CODE=$?
    OUT=$(cat "$WORK/out") ERR=$(cat "$WORK/err")
}

# program    arguments          code  stdout holds      stderr holds
CASES="
tutor        --help             0     Uso / usage: tutor  -
tutor        -h                 0     Uso / usage: tutor  -
tutor        --version          0     =tutor (VERDALUMO) $VERSION  -
vedaz        --help             0     Uso / usage: vedaz  -
vedaz        --version          0     =vedaz (VERDALUMO) $VERSION  -
verdalumo    --help             0     Uso / usage: tutor  -
verdalumo    --version          0     =tutor (VERDALUMO) $VERSION  -
tutor        --version --bogus  0     =tutor (VERDALUMO) $VERSION  -
tutor        --bogus            2     -                 tutor: opção desconhecida / unknown option: --bogus
tutor        lesson --help      2     -                 unknown option: lesson
vedaz        -x                 2     -                 vedaz: opção desconhecida / unknown option: -x
verdalumo    --bogus            2     -                 tutor: opção desconhecida / unknown option: --bogus
verdalumo    --sem-som --help   0     Uso / usage: tutor  -
verdalumo    --sem-som --bogus  2     -                 tutor: opção desconhecida / unknown option: --bogus
tutor        --ouvir --help     0     --ouvir           -
vedaz        --ouvir --version  0     =vedaz (VERDALUMO) $VERSION  -
tutor        --sem-som          2     -                 tutor: opção desconhecida / unknown option: --sem-som
"
while read -r program arguments; do
    [ -n "$program" ] || continue
    # The columns: the arguments run up to the code, a lone number.
    read -r -a words <<< "$arguments"
    args=() i=0
    while ! [[ ${words[$i]} =~ ^[0-9]+$ ]]; do args+=("${words[$i]}"); i=$((i + 1)); done
    code=${words[$i]}
    rest=${arguments#*" $code "}
    rest=${rest#"${rest%%[! ]*}"}
    out=${rest%%  *} err=${rest##*  }
    case $program in
        verdalumo) path=$WORK/prefix/bin/verdalumo ;;
        *) path=$COURSE_DIR/$program ;;
    esac
    what="$program ${args[*]}"
    run LC_ALL=C.UTF-8 "$path" "${args[@]}"
    [ "$CODE" = "$code" ] || fail "$what: exit code $CODE, not $code (stderr: $ERR)"
    if [ "$out" = - ]; then
        [ -z "$OUT" ] || fail "$what: wrote to standard output: $OUT"
    elif [ "${out:0:1}" = = ]; then
        [ "$OUT" = "${out:1}" ] || fail "$what: printed \"$OUT\", not \"${out:1}\""
    else
        grep -q -F -- "$out" <<< "$OUT" || fail "$what: standard output lacks \"$out\""
    fi
    if [ "$err" = - ]; then
        [ -z "$ERR" ] || fail "$what: wrote to standard error: $ERR"
    else
        [ "$(wc -l < "$WORK/err")" = 2 ] || fail "$what: not two lines on standard error: $ERR"
        grep -q -F -- "$err" <<< "$ERR" || fail "$what: standard error lacks \"$err\""
        grep -q -F -- "--help" <<< "$(sed -n 2p "$WORK/err")" || fail "$what: no usage hint: $ERR"
    fi
done <<< "$CASES"

# The memory's options are the programs' own: taken before the others, so
# --help and --version still answer; --progresso prints the memory with no
# terminal, and a state folder that cannot be made is one line and code 1.
run LC_ALL=C.UTF-8 "$COURSE_DIR/vedaz" --lembrar --help
[ "$CODE" = 0 ] && grep -q -F -- "--sem-memoria" <<< "$OUT" || fail "vedaz --lembrar --help: $CODE $ERR"
run LC_ALL=C.UTF-8 "$COURSE_DIR/tutor" --sem-memoria --lembrar --version
[ "$CODE" = 0 ] && [ "$OUT" = "tutor (VERDALUMO) $VERSION" ] || fail "tutor --sem-memoria --lembrar --version: $CODE $OUT"
for program in "$COURSE_DIR/vedaz" "$WORK/prefix/bin/verdalumo"; do
    run LC_ALL=C.UTF-8 XDG_STATE_HOME="$WORK/state" "$program" --progresso
    [ "$CODE" = 0 ] && [ -z "$ERR" ] || fail "$program --progresso: exit code $CODE, $ERR"
    for text in "Geral 1 (Básico) (esp_baz.reg)" "palavras vistas:   0 de 833" "0 de 349" "últimos testes:    nenhum"; do
        grep -q -F -- "$text" <<< "$OUT" || fail "$program --progresso does not tell \"$text\": $OUT"
    done
done
touch "$WORK/plain-file"
run LC_ALL=C.UTF-8 XDG_STATE_HOME="$WORK/plain-file/state" "$COURSE_DIR/vedaz" --progresso
[ "$CODE" = 1 ] && [ "$(wc -l < "$WORK/err")" = 1 ] && grep -q "memory off" <<< "$ERR" \
    || fail "vedaz --progresso without a folder: exit code $CODE, $ERR"

# What the usage tells: the keys, where the files are looked up, every exit
# code, the manual; no line wider than the 80 columns of a terminal.
for program in tutor vedaz; do
    run LC_ALL=C.UTF-8 "$COURSE_DIR/$program" --help
    for text in "Teclas / keys" "Ctrl-C" "pasta atual" "current folder" "program's folder" "Manual: man " \
        "Saída / exit status"; do
        grep -q -F -- "$text" <<< "$OUT" || fail "$program --help does not tell \"$text\""
    done
    for code in 0 1 2 100 129 143 203 255; do
        grep -q -E "^  $code +[^ ]" <<< "$OUT" || fail "$program --help lacks exit code $code"
    done
    # Columns are letters, not bytes: counted by Python on the UTF-8 text,
    # the same on every machine (awk's length counts bytes in mawk).
    wide=$(python3 -c 'import sys
for line in open(sys.argv[1], encoding="utf-8"):
    if len(line.rstrip("\n")) > 80: print(line, end="")' "$WORK/out")
    [ -z "$wide" ] || fail "$program --help: lines wider than 80 columns: $wide"

    # Without UTF-8: the same text with plain letters, nothing beyond ASCII.
    run LC_ALL=C "$COURSE_DIR/$program" --help
    [ "$CODE" = 0 ] || fail "$program --help in the C locale: exit code $CODE"
    ! LC_ALL=C grep -q -P '[^\x00-\x7f]' "$WORK/out" || fail "$program --help in the C locale: bytes beyond ASCII"
    grep -q -F "vocabulario" <<< "$OUT" || fail "$program --help in the C locale: no \"vocabulario\""
    run LC_ALL=C "$COURSE_DIR/$program" --bogus
    grep -q -F "opcao desconhecida" <<< "$ERR" || fail "$program --bogus in the C locale: $ERR"

    # The first of LC_ALL, LC_CTYPE and LANG that is set decides, by its
    # name alone: a UTF-8 locale named but not installed still gets UTF-8,
    # as the terminal presenter draws it.
    while IFS='|' read -r setting shows; do
        run -u LC_ALL -u LC_CTYPE -u LANG $setting "$COURSE_DIR/$program" --help
        grep -q -F "$shows" <<< "$OUT" || fail "$program --help with $setting: no \"$shows\""
    done <<< "LANG=xx_YY.UTF-8|Saída
LC_CTYPE=C LANG=xx_YY.UTF-8|Saida
LC_ALL=xx_YY.utf8 LC_CTYPE=C|Saída
LC_ALL=C LANG=C.UTF-8|Saida
LC_CTYPE=C.UTF-8 LANG=C|Saída"

    # A usage that cannot be written is an error, not a silent success.
    if [ -w /dev/full ]; then
        (cd "$WORK" && "$COURSE_DIR/$program" --help >/dev/full 2>/dev/null)
        [ $? != 0 ] || fail "$program --help >/dev/full: exit code 0"
    fi
done

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
