#!/usr/bin/env bash
# The player editor of the real program, driven through tmux: the operator
# opens it from the main menu, sees the first player with the host's nick,
# toggles a flag, moves on (which writes the player back), and quits twice.
# Argument: the zolkcfge binary.
set -euo pipefail

BIN=$(realpath "$1")
WORK=$(mktemp -d)
MODULE="$WORK/zolk"
HOST="$WORK/tarq"
SOCKET="zolk-$$"
mkdir -p "$MODULE" "$HOST"

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }
cleanup() {
    tm kill-server >/dev/null 2>&1 || true
    rm -rf "$WORK"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t players; }
fail() {
    echo "FAIL: $*" >&2
    echo "--- the screen:" >&2
    screen >&2 || true
    exit 1
}
# Row r of the screen, from column c on, n characters (columns from 1).
cells() { screen | sed -n "${1}p" | cut -c"$2-$(($2 + $3 - 1))"; }
# Waits up to about 10 seconds for a command to succeed.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + 10))
    while ((SECONDS < deadline)); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for $what"
}
shows() { screen | grep -qF -- "$1"; }
cells_are() { [[ "$(cells "$1" "$2" "${#3}")" == "$3" ]]; }
keys() { tm send-keys -t players -l -- "$1"; }

# The configuration names both directories as DOS paths; the module's
# players are Ann and Bob, and the host knows both.
python3 - "$MODULE" "$HOST" <<'PY'
import struct, sys
module, host = sys.argv[1], sys.argv[2]
def dos(path):
    return ("C:" + path.replace("/", "\\") + "\\").encode()

cfg = bytearray(1112)
struct.pack_into("<h", cfg, 0, 20)
struct.pack_into("80s", cfg, 259, dos(host))
struct.pack_into("80s", cfg, 339, dos(module))
open(module + "/ZOLKVALS.CFG", "wb").write(cfg)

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

tm start-server \; set-option -g status off \; \
    new-session -d -s players -x 80 -y 25 \
    "cd '$MODULE' && '$BIN'; echo \$? > '$WORK/status'; sleep 600"
size=$(tm display-message -p -t players '#{pane_width}x#{pane_height}')
[[ "$size" == "80x25" ]] || fail "the pane is $size, not 80x25"

wait_until "the main menu" shows "ZOLK CONFIGURE 1.17!"
keys Z
wait_until "the player editor" shows "PLAYER EDITOR v1.17!"
wait_until "position 0" shows "File Position: [0]"
cells_are 5 3 "(N)ame:" || fail "no name label at column 3 of row 5"
cells_are 5 15 "Ann " || fail "the name is not at column 15 of row 5"
cells_are 6 6 "Nick:" || fail "no nick label on row 6"
cells_are 6 15 "Annie " || fail "the host's nick is not at column 15 of row 6"
cells_are 11 3 "(1) Saved Princess:" || fail "no Saved Princess line on row 11"
cells_are 11 25 "No " || fail "Saved Princess is not No"

keys 1
wait_until "the toggled flag" cells_are 11 25 "Yes"
keys "]"
wait_until "position 1" shows "File Position: [1]"
cells_are 5 15 "Bob " || fail "position 1 does not show Bob"
cells_are 6 15 "Bobby " || fail "position 1 does not show Bob's nick"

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

keys Q
wait_until "the main menu again" shows "ZOLK CONFIGURE 1.17!"
keys Q
wait_until "the program's end" test -s "$WORK/status"
status=$(cat "$WORK/status")
[[ "$status" == "0" ]] || fail "exit status $status"

for left in ZOLKPPL.DAX player.daX; do
    if [[ -e "$MODULE/$left" || -e "$HOST/$left" ]]; then fail "$left was left behind"; fi
done
echo "players e2e: ok"
