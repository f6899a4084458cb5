#!/bin/sh
# verdalumo: starts the course from wherever the learner stands. The two
# programs and every data file are installed together in lib/verdalumo
# beside this command's bin folder, and tutor finds its files in the folder
# it runs in, so the command goes there first. Its options (--help,
# --version) are tutor's, passed on. Hearing is on wherever the voice and a
# player are found (tutor --ouvir-se-possivel: silently off elsewhere);
# --sem-som keeps it off.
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
hearing=--ouvir-se-possivel
for option in "$@"; do
    shift
    if [ "$option" = --sem-som ]; then
        hearing=
    else
        set -- "$@" "$option"
    fi
done
cd "$course" && exec ./tutor ${hearing:+"$hearing"} "$@"
