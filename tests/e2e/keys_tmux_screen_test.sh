# Inside tmux and screen (TERM tmux-256color, screen-256color), whose
# descriptions lack the keypad's application keys, the modified function
# keys and Alt: every key that tmux sends is one key at the main menu and
# at each pause of the help.
source "$(dirname "$0")/key_table.sh"

for term in tmux-256color screen-256color; do
    keys_at_the_menu "$term"
    keys_at_the_pauses "$term"
done
echo "PASS"
