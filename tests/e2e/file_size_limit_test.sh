# A change that would grow a file past the file-size limit of the shell that
# started zolkcfge (ulimit -f) fails as a write that ran out of room: the
# screen's own error line, the system's reason, the pause, and the list as
# it was, with no lock, side copy or staging file left behind; the program
# goes on and ends with Q as ever. Both ways of writing are played: a new
# list put in the old one's place, and a list with a second name, written in
# place.
source "$(dirname "$0")/tmux_harness.sh"

LIST=$MODULE/4THPARTY.DAT
# bash counts the limit in blocks of 1024 bytes.
LIMIT_BLOCKS=2

# A list of the header and comment lines, a little under the limit: the side
# copy fits, the list one entry longer does not.
write_list() {
    printf '//This is the 4th party dat listing file...\r\n' >"$LIST"
    while (($(stat -c %s "$LIST") < LIMIT_BLOCKS * 1024 - 40)); do
        printf '//filling\r\n' >>"$LIST"
    done
    cp "$LIST" "$WORK/list.before"
}

nothing_left_behind() {
    [[ -z "$(find "$MODULE" -maxdepth 1 \( -iname '4THPARTY.DA[Xx]' -o -name '*.zolknew-*' -o -name '*.zolkold' \) -print)" ]]
}

add_past_the_limit() {
    local how=$1
    start_shell tmux-256color 80 25
    type_line "ulimit -f $LIMIT_BLOCKS"
    run_zolkcfge
    wait_until "the main menu ($how)" menu_shown
    keys A
    wait_until "the fourth-party editor ($how)" row_is 2 "                   Fourth Party Editor!"
    keys I
    wait_until "the request for the script file ($how)" row_is 4 'i.e - C:\MYIGM\MYTXT.DAT     :'
    type_line "$(dos_dir "$MODULE")MYTXT.DAT"
    wait_until "the confirmation ($how)" row_is 6 "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
    keys Y
    wait_until "the request for the menu name ($how)" \
        row_is 7 "Now enter the name to place in menu...using tarq color codes."
    type_line '`9My IGM'
    wait_until "the error, its reason and the pause ($how)" eval \
        'screen_says "ERROR: Cannot open file:" && screen_says "File too large" && screen_has "<MORE>"'
    expect "no Done! ($how)" eval '! screen_has "Done!"'
    local error_row
    error_row=$(screen_text | grep -n 'ERROR: Cannot open file:' | head -n 1 | cut -d: -f1)
    expect "the list's error line in the colour in force, light green ($how)" run_colours_are "$error_row" 1 24 10/0
    expect "the list as it was ($how)" cmp -s "$LIST" "$WORK/list.before"
    expect "no lock, side copy or staging file left behind ($how): $(ls -A "$MODULE")" nothing_left_behind
    keys Space
    wait_until "the fourth-party editor again ($how)" row_is 2 "                   Fourth Party Editor!"
    keys R
    wait_until "the main menu again ($how)" menu_shown
    keys Q
    wait_until "zolkcfge to end ($how)" program_ended
    expect "exit status 0 after Q ($how), not $(exit_status)" exit_status_is 0
    expect "the terminal modes as before ($how)" terminal_modes_restored
    expect "the list still as it was ($how)" cmp -s "$LIST" "$WORK/list.before"
    expect "still nothing left behind ($how)" nothing_left_behind
}

make_module_dir
printf 'script\r\n' >"$MODULE/MYTXT.DAT"
write_list
add_past_the_limit "a new list in the old one's place"

# A second name: the list is written in place, its old content kept aside
# first and put back after the failed write.
ln "$LIST" "$WORK/second-name"
add_past_the_limit "written in place"
expect "the second name is still the list" eval '[[ "$(stat -c %i "$LIST")" == "$(stat -c %i "$WORK/second-name")" ]]'
echo "PASS"
