# A terminal smaller than 80x25 gets a clear message instead of a garbled
# screen; once it is big enough the screen comes back as it stood, and
# meanwhile Q leaves. The size is the window's own, whatever LINES and
# COLUMNS say. On a larger terminal the screen stands in its top-left corner
# and the cursor is left where the program left it, not on the terminal's
# last row.
source "$(dirname "$0")/tmux_harness.sh"

too_small="zolkcfge needs a terminal of at least 80 columns by 25 rows; please enlarge it, or press Q to quit."

start_shell tmux-256color 60 20
start_zolkcfge
wait_until "the message about the size" screen_says "$too_small"
wait_until "the message to tell the size" screen_says "This one has 60 columns and 20 rows."
expect "no menu on a small terminal" eval '! screen_has "ZOLK CONFIGURE"'

tmx resize-window -t zolk -x 90 -y 30
wait_until "the menu once the terminal is big enough" menu_shown
expect "the size message is gone" eval '! screen_says "please enlarge it"'
keys Down
wait_until "the pointer on row 6" pointer_on 6

# Shrinking it again, in one direction only, brings the message back; keys
# typed meanwhile are dropped, not taken blind.
tmx resize-window -t zolk -x 90 -y 24
wait_until "the message when the terminal is too low" screen_says "This one has 90 columns and 24 rows."
keys Down
tmx resize-window -t zolk -x 79 -y 30
wait_until "the message when the terminal is too narrow" screen_says "This one has 79 columns and 30 rows."
tmx resize-window -t zolk -x 90 -y 30
wait_until "the menu back as it stood" eval 'menu_shown && pointer_on 6'
expect "the menu is drawn whole again" row_is 11 "  (Q)uit the program"

keys q
wait_until "zolkcfge to end" program_ended
expect "exit status 0, not $(exit_status)" eval '[[ "$(exit_status)" == 0 ]]'
expect "the farewell on row 23" row_is 23 "Thank you for using this product!"
expect "the prompt at column 1 of row 25, where the cursor was left" row_is 25 '$'
expect "nothing below row 25" eval '[[ -z "$(screen_text | sed -n "26,30p" | tr -d "[:space:]")" ]]'
expect "the terminal modes are as before" terminal_modes_restored

# In a window too small, Q in either case leaves as Quit does, and Ctrl-C
# still stops the program; the request to enlarge goes with it.
for leave in q Q C-c; do
    start_shell tmux-256color 80 24
    type_line "trap : INT"
    start_zolkcfge
    wait_until "the message in an 80x24 window" screen_says "This one has 80 columns and 24 rows."
    keys Down Enter x
    keys "$leave"
    wait_until "$leave to end zolkcfge in a small window" program_ended
    expect "exit status $([[ $leave == C-c ]] && echo 130 || echo 0) after $leave, not $(exit_status)" \
        exit_status_is "$([[ $leave == C-c ]] && echo 130 || echo 0)"
    expect "the terminal modes as before after $leave" terminal_modes_restored
    expect "the message gone after $leave" eval '! screen_says "please enlarge it"'
done

# LINES and COLUMNS exported with a size that the window no longer has:
# the window's own size counts, at the start and after it grows.
start_shell tmux-256color 80 25
make_module_dir
type_line "cd '$MODULE' && LINES=20 COLUMNS=60 '$ZOLKCFGE'; echo \$? >'$WORK/status'"
wait_until "the menu in an 80x25 window that LINES and COLUMNS call 60x20" menu_shown
keys q
wait_until "zolkcfge to end" test -s "$WORK/status"

start_shell tmux-256color 80 24
type_line "cd '$MODULE' && LINES=24 COLUMNS=80 '$ZOLKCFGE'; echo \$? >'$WORK/status'"
wait_until "the message in an 80x24 window" screen_says "This one has 80 columns and 24 rows."
tmx resize-window -t zolk -x 100 -y 30
wait_until "the menu once the window has grown to 100x30, whatever LINES says" menu_shown
keys q
wait_until "zolkcfge to end" test -s "$WORK/status"
echo "PASS"
