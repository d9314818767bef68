# Under an xterm's and the Linux console's description (TERM
# xterm-256color, linux), every key that tmux sends is one key at the main
# menu and at each pause of the help, whether the description lists its
# sequence or not.
source "$(dirname "$0")/key_table.sh"

for term in xterm-256color linux; do
    keys_at_the_menu "$term"
    keys_at_the_pauses "$term"
done
echo "PASS"
