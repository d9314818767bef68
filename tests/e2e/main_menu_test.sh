# The main menu as the operator meets it at a terminal of 80x25: drawn in
# colour, the pointer moved by the arrows, screens chosen by letter, and Quit
# leaving the farewell and a terminal that works as before.
source "$(dirname "$0")/tmux_harness.sh"

start_shell tmux-256color 80 25
start_zolkcfge
wait_until "the main menu" menu_shown

expect "the terminal stays on its main screen" eval '! on_alternate_screen'
expected_rows=(
    [3]="                          ** ZOLK CONFIGURE 1.17! **"
    [5]="√ (I)nstall TARQ ZOLK!"
    [6]="  (C)onfigue TARQ ZOLK"
    [7]="  (U)ninstall/Reinstall Zolk in 3rdparty.dat"
    [8]="  (M)aking major changes to Zolk"
    [9]="  (A)dd/Remove a 4thparty data file"
    [10]="  (Z)olk player editor"
    [11]="  (Q)uit the program"
)
for r in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25; do
    expect "row $r reads '${expected_rows[r]:-}', not '$(row "$r")'" row_is "$r" "${expected_rows[r]:-}"
done
expect "the title's stars are white" run_colours_are 3 27 2 15/0
expect "the product title is light green" run_colours_are 3 30 20 10/0
expect "the pointer is green" colours_are 5 1 2/0
for r in 5 6 7 8 9 10; do
    expect "the key letter of row $r is light green" colours_are "$r" 4 10/0
    expect "the brackets of row $r are green" colours_are "$r" 3 2/0
done
expect "the Quit key is red" colours_are 11 4 4/0
expect "the rest of the Quit entry is green" run_colours_are 11 5 16 2/0
expect "the cursor is hidden in the menu" eval '! cursor_visible'

# The arrows wrap around the seven entries.
keys Up
wait_until "the pointer on row 11 after Up" pointer_on 11
expect "Up erases the pointer on row 5" row_is 5 "  (I)nstall TARQ ZOLK!"
keys Down
wait_until "the pointer back on row 5 after Down" pointer_on 5
keys Down Down
wait_until "the pointer on row 7" pointer_on 7

# Page Up and Page Down give the codes of I and Q after their 0: neither
# chooses. The Down after them shows that the menu is still waiting.
keys PPage NPage Left Right Home End Down
wait_until "the pointer on row 8 after the page keys" pointer_on 8
expect "the page keys chose nothing" menu_shown

# A lower-case letter chooses. Whatever the help shows, any key goes on
# through its pauses, and a space does nothing in the menu once it is back.
keys m
wait_until "the help instead of the menu" eval '! menu_shown'
for attempt in 1 2 3 4 5 6 7 8 9 10; do
    menu_shown && break
    before=$(screen_text)
    keys Space
    wait_until "the help to go on after a key" eval '[[ "$(screen_text)" != "$before" ]]'
done
wait_until "the menu back after the help" menu_shown
expect "the pointer stays on row 8 after a screen" pointer_on 8
expect "the menu is drawn whole again" row_is 10 "  (Z)olk player editor"

# Quit with a lower-case q.
keys q
wait_until "zolkcfge to end" program_ended
expect "exit status 0 after Quit, not $(exit_status)" eval '[[ "$(exit_status)" == 0 ]]'
expect "the farewell stands on row 23" row_is 23 "Thank you for using this product!"
expect "the farewell is white" run_colours_are 23 1 33 15/0
expect "row 24 is empty" row_is 24 ""
expect "the menu scrolled up by one row" row_is 2 "                          ** ZOLK CONFIGURE 1.17! **"
# The shell's prompt comes where the cursor was left: column 1 of row 25.
expect "the prompt at column 1 of row 25" row_is 25 '$'
expect "the cursor after the prompt" cursor_is 3,25
expect "the cursor is shown again" cursor_visible
expect "the terminal modes are as before" terminal_modes_restored

type_line "echo ok"
wait_until "the shell to echo and answer" eval '[[ "$(row 23)" == "\$ echo ok" && "$(row 24)" == ok && "$(row 25)" == "\$" ]]'
echo "PASS"
