# The installed course: "cmake --install" puts the command verdalumo in bin
# and both programs with every data file in lib/verdalumo; the command then
# starts the course from any folder, called by its name along the PATH or
# through symbolic links, and the course finds its data files and its quiz.
source "$(dirname "$0")/lib.sh"
PREFIX=$WORK/prefix
CMAKE=$(sed -n 's/^CMAKE_COMMAND:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")
"${CMAKE:-cmake}" --install "$BUILD_DIR" --prefix "$PREFIX" > "$WORK/install.log" 2>&1 \
    || { cat "$WORK/install.log"; echo "FAIL: cmake --install failed"; exit 1; }

# What the prefix holds: the command, the programs, each data file as built.
[ -x "$PREFIX/bin/verdalumo" ] || { echo "FAIL: no command bin/verdalumo"; exit 1; }
for program in tutor vedaz; do
    [ -x "$PREFIX/lib/verdalumo/$program" ] || { echo "FAIL: no program lib/verdalumo/$program"; exit 1; }
done
data_files=$(cd "$COURSE_DIR" && ls -- *.250 *.reg 2>/dev/null)
[ -n "$data_files" ] || { echo "FAIL: the build made no data files in $COURSE_DIR"; exit 1; }
for file in $data_files; do
    cmp -s "$COURSE_DIR/$file" "$PREFIX/lib/verdalumo/$file" \
        || { echo "FAIL: lib/verdalumo/$file is missing or not as built"; exit 1; }
done

# The learner's folders: one to stand in, links to the command elsewhere.
mkdir -p "$WORK/elsewhere" "$WORK/links" "$WORK/home"
ln -s ../prefix/bin/verdalumo "$WORK/links/verdalumo"           # relative
ln -s "$WORK/links/verdalumo" "$WORK/links/verdalumo-chain"     # a link to a link
ln -s "$PREFIX/bin" "$WORK/home/bin"                            # a linked bin folder
start_terminal

# Starts the course by a command line from the learner's folder: the
# letter-size question, the title screen, the first introductory text read
# from its data file, back, and the farewell.
start_installed() {
    keys clear Enter
    run "cd $WORK/elsewhere && $1"
    wait_for "Seu monitor é VGA"
    keys g
    wait_for "Menu Principal"
    keys 1
    wait_for "<01>"
    expect_row 2 "Como usar o programa"
    keys '*'
}

# Along the PATH; here the quiz is found too, with its word banks.
start_installed "PATH=$PREFIX/bin:\$PATH verdalumo"
wait_for "Menu Principal"
keys 5
wait_for "KVIZARO"
keys 1
wait_for "Escolha a sua opção"
keys '*'
leave_tutor_at_title

for command in "$WORK/links/verdalumo" "$WORK/links/verdalumo-chain"; do
    start_installed "$command"
    leave_tutor_at_title
done

# The command alone, without the course beside it, says so and ends with 1.
mkdir -p "$WORK/loose/bin"
cp "$PREFIX/bin/verdalumo" "$WORK/loose/bin/"
keys clear Enter
run "cd $WORK/elsewhere && $WORK/loose/bin/verdalumo"
wait_for "EXIT=1"
expect_screen "verdalumo: the course is not installed beside this command"

# A bin folder that is itself a link to the installed one.
start_installed "$WORK/home/bin/verdalumo"
leave_tutor_at_title
