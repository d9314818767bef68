# The keyboard as a real terminal delivers it: an arrow key after Ctrl-Z and
# fg, an arrow key whose bytes arrive apart on a slow link (and ESCDELAY from
# the environment, which still decides how long a sequence may take), and the
# keys that the PC keyboard gives no code for, with Ctrl-S among them, each
# ending a "<MORE>" pause.
source "$(dirname "$0")/tmux_harness.sh"

# Bytes typed with a pause between them, as a slow link delivers them.
send_bytes() { tmx send-keys -t zolk -H "$@"; }

start_shell xterm-256color 80 25
make_module_dir

# Suspended at the menu and resumed: the shell has the terminal in its own
# modes meanwhile, and the first key after fg is read in the program's.
type_line "cd '$MODULE' && stty -g >'$WORK/stty.before' && '$ZOLKCFGE'"
wait_until "the main menu" menu_shown
keys C-z
wait_until "the shell to report the suspension" screen_has "Stopped"
type_line "stty -g >'$WORK/stty.suspended'; fg"
wait_until "the menu drawn again after fg, with no key pressed" eval 'menu_shown && pointer_on 5'
expect "the shell's terminal modes while suspended" cmp -s "$WORK/stty.before" "$WORK/stty.suspended"
keys Up
wait_until "Up after the resume to move the pointer to row 11" pointer_on 11
expect "Up did not open a screen" menu_shown

# A window made smaller while the program was suspended (no resize reaches
# a program that is not in the foreground) is seen at the resume.
keys C-z
wait_until "the shell to report the second suspension" screen_has "Stopped"
tmx resize-window -t zolk -x 70 -y 25
type_line "fg; echo \$? >'$WORK/status'; stty -g >'$WORK/stty.after'"
wait_until "the request to enlarge after fg" screen_says "This one has 70 columns and 25 rows."
tmx resize-window -t zolk -x 80 -y 25
wait_until "the menu as it stood once the window is big enough" eval 'menu_shown && pointer_on 11'

# An Up arrow whose bytes come 150 ms apart is still Up.
send_bytes 1b
sleep 0.15
send_bytes 4f 41
wait_until "a split Up to move the pointer to row 10" pointer_on 10
expect "the split Up did not open a screen" menu_shown

# Keys that a PC gives no code for (F11, F12, Ctrl-Up, the keypad's 5) and
# Ctrl-S, which flow control no longer swallows, each end a pause: each
# turns a page of the help. The menu ignores them.
for ignored in C-s F11 C-Up KP5; do keys "$ignored"; done
keys Down
wait_until "the menu to ignore those keys and take Down" pointer_on 11
keys m
# What stands on the screen after each pause: the next page, the closing
# lines, the menu.
pages=("Changing amounts!" "INSIDE OF THE FILE TRISTXT.DAT!" "Changing menus!" "NEW VISUAL EDITOR"
    "ZOLK CONFIGURE 1.17!")
for key in C-s F11 F12 C-Up KP5; do
    wait_until "a pause for $key" screen_has "<MORE>"
    keys "$key"
    wait_until "$key to end the pause and show '${pages[0]}'" screen_has "${pages[0]}"
    pages=("${pages[@]:1}")
done
wait_until "the menu back after the help" menu_shown

keys q
wait_until "zolkcfge to end" test -s "$WORK/stty.after"
expect "exit status 0 after fg and Quit, not $(exit_status)" exit_status_is 0
expect "the terminal modes as before" terminal_modes_restored

# With ESCDELAY in the environment, its wait holds: the split arrow is Esc
# and letters then, and the A chooses the fourth-party editor.
start_shell xterm-256color 80 25
type_line "cd '$MODULE' && ESCDELAY=20 '$ZOLKCFGE'; echo \$? >'$WORK/status'"
wait_until "the main menu" menu_shown
send_bytes 1b
sleep 0.15
send_bytes 4f 41
wait_until "ESCDELAY=20 to split the arrow, so A opens the fourth-party editor" screen_has "Fourth Party Editor!"
keys r
wait_until "the menu again" menu_shown
keys q
wait_until "zolkcfge to end" test -s "$WORK/status"
echo "PASS"
