# The player editor of the real program, driven through tmux: the operator
# opens it from the main menu, sees the first player with the host's nick,
# toggles a flag, moves on (which writes the player back), renames the
# second player with a typo taken back by Backspace, and quits twice.
source "$(dirname "$0")/tmux_harness.sh"

HOST=$WORK/tarq
mkdir -p "$MODULE" "$HOST"

# The configuration names both directories as DOS paths; the module's
# players are Ann and Bob, and the host knows both.
write_config "$MODULE/ZOLKVALS.CFG" "$(dos_dir "$HOST")" "$(dos_dir "$MODULE")"
python3 - "$MODULE" "$HOST" <<'PY'
import struct, sys
module, host = sys.argv[1], sys.argv[2]
def module_player(name, exp):
    # lreal_names, real_names, 13 flags and counts, the date, six reals
    return struct.pack("<h50s13hhbb6d", len(name), name.encode(), *([0] * 13), 1997, 14, 3,
                       exp, 100.0, 2000.0, 30.0, 20.0, 4.0)

def host_player(name, nick):
    return struct.pack("<B20sB50s", len(nick), nick.encode(), len(name), name.encode()) + bytes(236 - 72)

open(module + "/ZOLKPPL.DAT", "wb").write(module_player("Ann", 1500.0) + module_player("Bob", 700.0))
open(host + "/player.dat", "wb").write(host_player("Ann", "Annie") + host_player("Bob", "Bobby"))
PY
cp "$MODULE/ZOLKPPL.DAT" "$WORK/before.dat"

start_shell tmux-256color 80 25
run_zolkcfge
wait_until "the main menu" menu_shown
keys Z
wait_until "the player editor" row_is 3 "                          ** PLAYER EDITOR v1.17!**"
wait_until "position 0" row_is 4 "                             File Position: [0]"
wait_until "the menu lines" row_is 21 "  (Q)uit and save changes..."
expect "the name label at column 3 of row 5" cells_are 5 3 "(N)ame:"
expect "the name at column 15 of row 5" cells_are 5 15 "Ann "
expect "the nick label on row 6" cells_are 6 6 "Nick:"
expect "the host's nick at column 15 of row 6" cells_are 6 15 "Annie "
expect "the Saved Princess line on row 11" cells_are 11 3 "(1) Saved Princess:"
expect "Saved Princess is No" cells_are 11 25 "No "
expect "the label light green, its key magenta, the value white" eval \
    'run_colours_are 5 3 1 10/0 && colours_are 5 4 5/0 && run_colours_are 5 5 4 10/0 && run_colours_are 5 15 3 15/0'
expect "the Nick label light blue, the nick white" eval 'run_colours_are 6 6 4 9/0 && run_colours_are 6 15 5 15/0'
expect "the Quit key red in a green line" eval 'colours_are 21 4 4/0 && run_colours_are 21 5 23 2/0'

keys 1
wait_until "the toggled flag" cells_are 11 25 "Yes"
keys "]"
wait_until "position 1" row_is 4 "                             File Position: [1]"
wait_until "position 1 shows Bob" cells_are 5 15 "Bob "
wait_until "position 1 shows Bob's nick" cells_are 6 15 "Bobby "

# Ann's record was written back with only her Saved Princess flag changed.
python3 - "$WORK/before.dat" "$MODULE/ZOLKPPL.DAT" <<'PY' || fail "the player file changed wrongly"
import sys
before, after = (open(p, "rb").read() for p in sys.argv[1:3])
expected = before[:76] + b"\x01\x00" + before[78:]
if after != expected:
    changed = [i for i in range(max(len(before), len(after)))
               if i >= len(before) or i >= len(after) or before[i] != after[i]]
    sys.exit("bytes changed: %s (length %d, was %d)" % (changed[:20], len(after), len(before)))
PY

# Bob becomes Boby: "Bobb", Backspace, "y". The Backspace takes the last b
# off the screen and out of the name; the blank ends the name.
cp "$MODULE/ZOLKPPL.DAT" "$WORK/before-name.dat"
keys N
wait_until "the name prompt" row_is 24 "New Name:"
keys -l Bobb
wait_until "the name typed" cells_are 24 1 "New Name: Bobb"
keys BSpace
wait_until "the Backspace taken back on the screen" row_is 24 "New Name: Bob"
# A character that the PC's character set lacks rings the bell and is not taken.
tmx set-hook -g alert-bell "run-shell 'echo bell >>$WORK/bells'"
keys -l "€"
wait_until "the bell for a character the PC lacks" test -s "$WORK/bells"
expect "nothing shown for it" row_is 24 "New Name: Bob"
keys -l "y "
wait_until "the new name on the screen" cells_are 5 15 "Boby "

keys Q
wait_until "the main menu again" menu_shown
python3 - "$WORK/before-name.dat" "$MODULE/ZOLKPPL.DAT" <<'PY' || fail "the new name is not in the player file as typed"
import sys
before, after = (open(p, "rb").read() for p in sys.argv[1:3])
# Bob's record: the length 4, then "Boby" and zero bytes to the end of the
# 50-byte field; every other byte as it was.
expected = before[:130] + b"\x04\x00" + b"Boby".ljust(50, b"\x00") + before[130 + 52:]
if after != expected:
    sys.exit("record 1 is %r" % after[130:182])
PY

# Esc leaves a number prompt and the name prompt with the field as it was,
# whatever was typed before it: the file stays byte for byte.
cp "$MODULE/ZOLKPPL.DAT" "$WORK/before-esc.dat"
keys Z
wait_until "the player editor again" cells_are 5 15 "Ann "
keys S
wait_until "the strength prompt" row_is 24 "Strength:"
keys -l 123
wait_until "the number typed" row_is 24 "Strength: 123"
keys Escape
wait_until "the player screen drawn again after Esc" eval '! screen_has "Strength: 123"'
keys N
wait_until "the name prompt" row_is 24 "New Name:"
keys -l Zed
wait_until "the name typed" row_is 24 "New Name: Zed"
keys Escape
wait_until "the player screen drawn again after the second Esc" eval '! screen_has "New Name: Zed"'
expect "the name as it was" cells_are 5 15 "Ann "
keys Q
wait_until "the main menu after the Escs" menu_shown
expect "the player file unchanged by the Escs" cmp -s "$WORK/before-esc.dat" "$MODULE/ZOLKPPL.DAT"
keys Q
wait_until "zolkcfge to end" program_ended
expect "exit status 0 after Q, not $(exit_status)" exit_status_is 0

expect "no lock file or side copy left behind" \
    eval '[[ -z "$(file_named "$MODULE" ZOLKPPL.DAX)$(file_named "$HOST" player.dax)" ]]'
echo "PASS"
