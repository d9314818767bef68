# Shared by the key tests (sourced, not run): the keys that tmux sends as
# send-keys names them, and the rounds that try each of them at the main
# menu and at a help "<MORE>" under a terminal type. tmux sends many of
# them in forms that a type's description does not list (the keypad in
# application mode, modified function keys, Alt with a letter as Esc and the
# letter); each must still be one key.
source "$(dirname "$0")/tmux_harness.sh"

# Keys that the main menu ignores: a PC gives them no code, or a code that
# chooses nothing there (an extended key never chooses an entry).
MENU_IGNORES=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 S-F1 C-F1 M-F1 S-F5 C-F12
    Left Right Home End PPage NPage IC DC
    S-Up C-Up M-Up S-Down C-Down M-Down S-Left C-Right M-Left
    S-Home C-Home M-Home S-End C-End M-End S-PPage C-PPage M-PPage S-NPage C-NPage M-NPage
    C-IC S-DC M-DC BTab
    KP0 KP1 KP3 KP4 KP5 KP6 KP7 KP9 KP.
    M-a M-u M-U M-q M-m M-z M-1 M-0)
# Keys that move the menu's pointer, down, down, up, up: the arrows, and the
# keypad's 2 and 8 where the terminal type puts the keypad in application
# mode (a PC's keypad without Num Lock). Elsewhere (the Linux console) the
# keypad types its digits, which the menu ignores as well.
menu_moves() {
    if [[ "$(tput -T "$1" smkx 2>/dev/null)" == *$'\e=' ]]; then
        MENU_MOVES=(KP2 Down KP8 Up)
    else
        MENU_MOVES=(Down Down Up Up)
    fi
}

# Every key of the table, and the pointer keys, at the menu: the menu stays
# as it was, and the pointer keys afterwards move it one row each.
keys_at_the_menu() {
    local term=$1 before after
    menu_moves "$term"
    start_shell "$term" 80 25
    start_zolkcfge
    wait_until "the main menu ($term)" menu_shown
    before=$(screen_text)
    for key in "${MENU_IGNORES[@]}"; do keys "$key"; done
    # Down, then the way back: 6, 7, 6, 5.
    local rows=(6 7 6 5) i
    for i in 0 1 2 3; do
        keys "${MENU_MOVES[i]}"
        wait_until "${MENU_MOVES[i]} after the ignored keys to put the pointer on row ${rows[i]} ($term)" \
            eval "menu_shown && pointer_on ${rows[i]}"
    done
    after=$(screen_text)
    [[ $after == "$before" ]] || fail "the menu changed under keys that it ignores ($term)"
}

# The page after a pause stands, and not the one after it.
next_page_alone() {
    screen_has "$1" && { [[ -z $2 ]] || ! screen_has "$2"; }
}

# Each key of the table, the pointer keys and Esc included, ends one pause
# of the help: the pages come in turn, and the menu after the last.
keys_at_the_pauses() {
    local term=$1
    menu_moves "$term"
    local -a all=("${MENU_IGNORES[@]}" "${MENU_MOVES[@]}" KPEnter Escape)
    local -a after=("Changing amounts!" "INSIDE OF THE FILE TRISTXT.DAT!" "Changing menus!" "NEW VISUAL EDITOR")
    local pause=5 key
    start_shell "$term" 80 25
    start_zolkcfge
    wait_until "the main menu ($term)" menu_shown
    for key in "${all[@]}"; do
        if ((pause == 5)); then
            keys m
            wait_until "the help's first page ($term)" eval 'screen_has "The Power of Zolk!" && screen_has "<MORE>"'
            pause=0
        fi
        keys "$key"
        if ((pause == 4)); then
            wait_until "$key to end the last pause and bring the menu back ($term)" menu_shown
        else
            wait_until "$key to end pause $((pause + 1)) alone and show '${after[pause]}' ($term)" \
                next_page_alone "${after[pause]}" "${after[pause + 1]:-}"
        fi
        pause=$((pause + 1))
    done
    while ((pause < 5)); do
        keys Space
        pause=$((pause + 1))
    done
    wait_until "the menu after the help ($term)" menu_shown
    keys q
    wait_until "zolkcfge to end ($term)" program_ended
    expect "exit status 0 ($term)" exit_status_is 0
}
