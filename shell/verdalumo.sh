#!/bin/sh
# verdalumo: starts the course from wherever the learner stands. The two
# programs and every data file are installed together in lib/verdalumo
# beside this command's bin folder, and tutor finds its files in the folder
# it runs in, so the command goes there first; it starts tutor by its full
# path, by which tutor knows its own folder even where /proc is missing.
# Its options (--help, --version, --sem-memoria) are tutor's, passed on;
# the quiz's memory is on (--lembrar) unless --sem-memoria turns it off,
# and --progresso is the quiz's report of it.
# Hearing is on wherever the voice and a player are found (tutor
# --ouvir-se-possivel: silently off elsewhere); --sem-som keeps it off.
self=$0
while [ -L "$self" ]; do
    link=$(readlink "$self")
    case $link in
        /*) self=$link ;;
        *) self=$(dirname "$self")/$link ;;
    esac
done
course=$(cd -P "$(dirname "$self")/../lib/verdalumo" 2>/dev/null && pwd -P) || {
    echo "verdalumo: the course is not installed beside this command" >&2
    exit 1
}
if [ "$1" = --progresso ]; then
    cd "$course" && exec "$course/vedaz" "$@"
fi
hearing=--ouvir-se-possivel
for option in "$@"; do
    shift
    if [ "$option" = --sem-som ]; then
        hearing=
    else
        set -- "$@" "$option"
    fi
done
cd "$course" && exec "$course/tutor" --lembrar ${hearing:+"$hearing"} "$@"
