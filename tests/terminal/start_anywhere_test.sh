# tutor finds its data files wherever it is started: by its path from
# another folder, through symbolic links to the program, its quiz finding
# the word banks too; a data file looked up in the current directory first
# (as a course copied from an old disk and started in place), then in the
# program's folder, each place with its letter-case fallback.
source "$(dirname "$0")/lib.sh"
copy_course
need_data_files esp_baz.reg Esp_Uso.250 Esp_I.250 ESP_L07.250
# In capitals beside the program, as copied from an old disk.
mv "$WORK/Esp_I.250" "$WORK/ESP_I.250"
mkdir -p "$WORK/elsewhere" "$WORK/links"
ln -s ../tutor "$WORK/links/tutor"                    # relative
ln -s "$WORK/links/tutor" "$WORK/links/tutor-chain"   # a link to a link
start_terminal

# Opens an introductory text (option 1 or 2) and expects its title.
expect_text_title() {
    local option=$1 source=$2
    wait_for "Menu Principal"
    keys "$option"
    wait_for "<01>"
    expect_row 2 "$(texts title "$SOURCE_DIR/course/$source")"
    keys '*'
}

# Starts tutor by a command line from the folder elsewhere, reads both
# introductory texts and opens the quiz's mode menu over bank 1.
start_from_elsewhere() {
    keys clear Enter
    run "cd $WORK/elsewhere && $1"
    wait_for "Seu monitor é VGA"
    keys g
    expect_text_title 1 Esp_Uso.txt
    expect_text_title 2 Esp_I.txt
    wait_for "Menu Principal"
    keys 5
    wait_for "KVIZARO"
    keys 1
    wait_for_text "$(texts shown "Escolha a sua opção")"
    keys '*'
    leave_tutor_at_title
}

start_from_elsewhere "$WORK/tutor"
start_from_elsewhere "../links/tutor"
start_from_elsewhere "$WORK/links/tutor-chain"

# A file in both places: the current directory's is read (here lesson 7 in
# the place of the first introductory text), in small letters too.
for name in Esp_Uso.250 esp_uso.250; do
    cp "$WORK/ESP_L07.250" "$WORK/elsewhere/$name"
    keys clear Enter
    run "cd $WORK/elsewhere && ../tutor"
    wait_for "Seu monitor é VGA"
    keys g
    expect_text_title 1 ESP_L07.txt
    expect_text_title 2 Esp_I.txt
    leave_tutor_at_title
    rm "$WORK/elsewhere/$name"
done
