# A DOS node of the board at work beside zolkcfge. Our DOS program
# (znode.asm) runs in DOSBox as the module's game on another node: round
# after round it takes the player file's lock with DOS's "create new file",
# appends a player record of its own or rewrites the one of its round before,
# reads the host's player.dat and lets the lock go, then reads 4THPARTY.DAT
# under that file's lock. Meanwhile the operator deletes and edits players
# in zolkcfge and takes an entry out of the fourth-party list.
#
# The locks are met on purpose, both ways: zolkcfge's delete and write are
# asked for while the node keeps its lock for a second and a half (it logs
# HOLD as it starts to), and must wait for it; the node reaches
# 4THPARTY.DAT while zolkcfge holds that list's side copy over its removal
# question, and must wait until the removal is done. At the end every
# record is there once and whole: the operator's players as edited, less
# the deleted ones, and each of the node's records as its last round left it.
source "$(dirname "$0")/../e2e/tmux_harness.sh"
source "$(dirname "$0")/dos_harness.sh"

BOARD=$WORK/board
ZOLK=$BOARD/DOORS/ZOLK
TARQ=$BOARD/DOORS/TARQ
PPL=$ZOLK/ZOLKPPL.DAT
LOCK=$ZOLK/ZOLKPPL.DAX
LOG=$DOS_D/NODE.LOG
HOST_PLAYERS=5

mkdir -p "$ZOLK" "$TARQ"
write_config "$ZOLK/ZOLKVALS.CFG" 'C:\DOORS\TARQ\' 'C:\DOORS\ZOLK\'
python3 - "$ZOLK" "$TARQ" <<'PY'
import struct, sys
module, host = sys.argv[1], sys.argv[2]
def module_player(name, exp):
    return struct.pack("<h50s13hhbb6d", len(name), name.encode(), *([0] * 13), 1997, 14, 3,
                       exp, 100.0, 2000.0, 30.0, 20.0, 4.0)
def host_player(name, nick):
    return struct.pack("<B20sB50s", len(nick), nick.encode(), len(name), name.encode()) + bytes(236 - 72)
names = ["Ann", "Bob", "Cy", "Dee", "Eve"]
open(module + "/ZOLKPPL.DAT", "wb").write(b"".join(module_player(n, 10.0 * k) for k, n in enumerate(names)))
open(host + "/PLAYER.DAT", "wb").write(b"".join(host_player(n, n + "nick") for n in names))
PY
printf '%s\r\n' 'C:\DOORS\ZOLK\ONE.DAT' '`9One' 'C:\DOORS\ZOLK\TWO.DAT' '`2Two' '//a comment' >"$ZOLK/4THPARTY.DAT"

# The module's player of a name, as the file holds it now: 130 bytes in hex,
# or nothing.
player_record() {
    python3 - "$PPL" "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
for at in range(0, len(data) - 129, 130):
    length = struct.unpack_from("<h", data, at)[0]
    if data[at + 2:at + 2 + max(0, min(length, 50))].split(b"\0")[0] == sys.argv[2].encode():
        print(data[at:at + 130].hex())
PY
}
# The node holds the lock that it took in the round of the last HOLD.
node_holds_lock() { [[ "$(cat "$LOCK" 2>/dev/null)" == "DOS NODE $(printf %03d "$HOLD_ROUND")" ]]; }
# The node's log without DOS's carriage returns.
node_log() { [[ ! -f $LOG ]] || tr -d '\r' <"$LOG"; }
log_count() { node_log | grep -c "^$1" || true; }
# Waits for the node to start a round that keeps its lock; HOLD_ROUND.
next_hold() {
    local holds
    holds=$(log_count HOLD)
    wait_until "the node to keep its lock again ($1)" eval '(( $(log_count HOLD) > holds ))'
    HOLD_ROUND=$(node_log | grep '^HOLD' | tail -n 1 | cut -d' ' -f2)
}
# The node still keeps its lock as a change of zolkcfge's starts.
lock_kept() {
    node_holds_lock || fail "zolkcfge did not wait for the node: the node's lock of round $HOLD_ROUND is gone" \
        "as $1 starts; the lock holds '$(cat "$LOCK" 2>/dev/null)'; the node's log ends:$(printf '\n'; node_log | tail -n 5)"
}
# The first record of the player file (the one the operator works on), as
# it stands.
first_record() { head -c 130 "$PPL"; }
# Fails if the first record changes from what $WORK/first holds while the
# node keeps its lock; ends when the node has let it go. The record is read
# first, so a lock still there after the read was there all through it.
unchanged_while_held() {
    for (( ; ; )); do
        first_record >"$WORK/now"
        node_holds_lock || return 0
        cmp -s "$WORK/now" "$WORK/first" || fail "zolkcfge changed $1 in the player file while the node held its lock"
        sleep 0.05
    done
}
at_position() { row_is 4 "                             File Position: [$1]" && cells_are 5 15 "$2 "; }

dosbox_start "$BOARD" 'c:' 'cd \DOORS\ZOLK' 'D:\ZNODE.COM 400 D:\'
wait_until "the node's first round" eval '(( $(log_count "R ") > 0 ))'

start_shell tmux-256color 80 25
type_line "cd '$ZOLK' && '$ZOLKCFGE' --drive 'C:=$BOARD'; echo \$? >'$WORK/status'; stty -g >'$WORK/stty.after'"
wait_until "the main menu" menu_shown
keys Z
wait_until "the player editor on Ann" at_position 0 Ann

# The delete, confirmed while the node keeps its lock: zolkcfge waits, Ann
# stays in the file as long as the node holds the lock, then goes.
keys X
wait_until "the delete question" screen_has "Are you certain! DELETE: Ann? (Y/N) [N]:"
next_hold "for the delete"
first_record >"$WORK/first"
keys Y
lock_kept "the delete"
unchanged_while_held Ann
wait_until "the delete done, Bob first" at_position 0 Bob
[[ -z "$(player_record Ann)" ]] || fail "Ann is still in the player file after the delete"

# An edit of Bob, written by "]" while the node keeps its lock.
keys 2
wait_until "Had Drink on" cells_are 12 25 "Yes"
keys T
wait_until "the prompt for the turns" screen_has "Turns Jousting:"
type_line 9
wait_until "the turns shown" eval '[[ "$(word_at 6 60)" == 9 ]]'
next_hold "for the edit"
first_record >"$WORK/first"
keys "]"
lock_kept "the write"
unchanged_while_held Bob
wait_until "the edit written, Cy next" at_position 1 Cy
edited=$(player_record Bob)
# Had Drink at byte 56, the turns at 74.
[[ ${edited:112:4} == 0100 && ${edited:148:4} == 0900 ]] || fail "Bob's edit is not in the file: $edited"

# Cy deleted and Dee edited at once, wherever the node is in its rounds.
keys X
wait_until "the delete question for Cy" screen_has "Are you certain! DELETE: Cy? (Y/N) [N]:"
keys Y
wait_until "Dee in Cy's place" at_position 1 Dee
keys 3
wait_until "Talked on" cells_are 13 25 "Yes"
keys "]"
wait_until "the edit written, Eve next" at_position 2 Eve
keys Q
wait_until "the main menu after the player editor" menu_shown

# The fourth-party removal question holds the list's side copy: the node,
# reaching the list, waits until the removal is done and then finds one
# entry fewer.
keys A
wait_until "the fourth-party editor with both entries" row_is 8 "  (2) Two"
waits=$(log_count "WAIT 4THPARTY.DAT")
keys 1
wait_until "the removal question" screen_has "Are you sure you want to do REMOVE this one?(Y/N) [N]:"
wait_until "the node waiting for the list" eval '(( $(log_count "WAIT 4THPARTY.DAT") > waits ))'
waiting_round=$(node_log | grep '^WAIT 4THPARTY.DAT' | tail -n 1 | cut -d' ' -f3)
sleep 1
(( $(log_count "R $waiting_round ") == 0 )) || fail "the node read the list while zolkcfge held it"
keys Y
wait_until "the removal done" eval 'screen_has "Done!" && screen_has "<MORE>"'
wait_until "the node's round done after the removal" eval '(( $(log_count "R $waiting_round ") == 1 ))'
read -r _ _ _ _ _ entries _ list_refusals < <(node_log | grep "^R $waiting_round ")
[[ $entries == 1 && $list_refusals -gt 0 ]] ||
    fail "the node's round reads $entries entries after $list_refusals refusals: $(node_log | grep "^R $waiting_round ")"
keys Space
keys R
wait_until "the main menu after the fourth-party editor" menu_shown
keys Q
wait_until "zolkcfge to end" program_ended
expect "exit status 0 after Q, not $(exit_status)" exit_status_is 0

# The node ends after the round it is in.
touch "$DOS_D/STOP"
wait_until "the node to end" eval '(( $(log_count END) == 1 ))'
wait "$DOSBOX_PID" || true
DOSBOX_PID=

faults=$(node_log | grep -E '^(TORN|MISSING|DOUBLE|CHANGED|TAKEN|GAVEUP)' || true)
[[ -z $faults ]] || fail "the node found faults:$(printf '\n%s' "$faults")"
python3 - "$PPL" "$LOG" "$HOST_PLAYERS" <<'PY' || fail "the player file is not whole"
import struct, sys
data = open(sys.argv[1], "rb").read()
rounds = [line.split() for line in open(sys.argv[2]) if line.startswith("R ")]
host_players = int(sys.argv[3])
problems = []
if len(data) % 130:
    problems.append("the file's length %d is no whole number of records" % len(data))
for r in rounds:
    if int(r[4]) != host_players or r[5] not in ("1", "2"):
        problems.append("round %s read %s host players and %s entries" % (r[1], r[4], r[5]))
numbers = [int(r[1]) for r in rounds]
if numbers != list(range(len(numbers))):
    problems.append("the rounds logged are %s" % numbers)
records = [data[at:at + 130] for at in range(0, len(data) - 129, 130)]
names = [r[2:2 + struct.unpack_from("<h", r)[0]].split(b"\0")[0].decode("latin-1") for r in records]
operators = [n for n in names if not n.startswith("NODE")]
if operators != ["Bob", "Dee", "Eve"]:
    problems.append("the operator's players are %s" % operators)
appended = [int(r[1]) for r in rounds if r[2] == "A"]
rewritten = {int(r[1]) - 1 for r in rounds if r[2] == "W"}
expected = ["NODE%03d" % n for n in appended]
if [n for n in names if n.startswith("NODE")] != expected:
    problems.append("the node's records are %s, not %s" % ([n for n in names if n.startswith("NODE")], expected))
for record, name in zip(records, names):
    if name.startswith("NODE"):
        fill = 2 if int(name[4:]) in rewritten else 1
        if record[52:] != bytes([fill]) * 78:
            problems.append("%s is torn: %s" % (name, record[52:].hex()))
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY

# What DOS reads of the board at the end is what the Linux side reads.
board_views "$BOARD" "$ZOLK" 'C:\DOORS\ZOLK\' "$WORK/dos.view" "$WORK/linux.view"
cmp -s "$WORK/dos.view" "$WORK/linux.view" ||
    fail "DOS and Linux read the board differently:$(printf '\n'; diff "$WORK/dos.view" "$WORK/linux.view")"
echo "PASS"
