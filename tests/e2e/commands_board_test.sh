# A board set up from nothing by commands only, as a script or a container's
# set-up does it: no terminal on either side. The module is installed under a
# drive table, two fourth-party entries go in, the players are looked at and one is
# deleted; then the check finds nothing wrong, and what each command printed
# is what it should. The same changes through the screens give the same bytes
# (tests/commands/change_commands_test.cpp).
set -euo pipefail
source "$(dirname "$0")/../support/checks.sh"

ZOLKCFGE=$(realpath "$1")
TEST_SUPPORT=$(cd "$(dirname "$0")/../support" && pwd)
WORK=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/ZCMXXXXXX")")
trap 'rm -rf "$WORK"' EXIT
# Drive C: of the board; the host game and the module in their directories.
C=$WORK/c
mkdir -p "$C/DOORS/TARQ" "$C/DOORS/ZOLK" "$C/IGMS"
: >"$C/DOORS/TARQ/3RDPARTY.DAT"
: >"$C/IGMS/FAIRY.DAT"
: >"$C/IGMS/TOWER.DAT"
export ZOLKCFGE_DRIVES="C:=$C"

# Runs zolkcfge in the module's directory without a terminal; its output in
# $WORK/out and $WORK/err, its status in STATUS.
z() {
    STATUS=0
    (cd "$C/DOORS/ZOLK" && "$ZOLKCFGE" "$@") </dev/null >"$WORK/out" 2>"$WORK/err" || STATUS=$?
}
done_cleanly() { [[ $STATUS == 0 && ! -s $WORK/err ]] || { cat "$WORK/err"; return 1; }; }

z install --host-dir 'C:\DOORS\TARQ\'
expect "install is done" done_cleanly
expect "the module's entry is in 3RDPARTY.DAT" \
    cmp -s "$C/DOORS/TARQ/3RDPARTY.DAT" <(printf 'C:\\DOORS\\ZOLK\\ZOLK.EXE *\r\n`1T`9a`3r`%%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs\r\n')

z install --host-dir 'C:\DOORS\TARQ\'
expect "a second install is refused with status 1, not $STATUS" test "$STATUS" = 1
expect "and says why" grep -qx "error: ZOLKVALS.CFG: the configuration is there already; give --force to replace it" "$WORK/err"

z config set kill_credits=yes use_drop_file=yes
expect "config set is done" done_cleanly
z config show --json
expect "config show gives what was set" eval \
    '[[ $(jq -c . "$WORK/out") == "{\"host_dir\":\"C:\\\\DOORS\\\\TARQ\\\\\",\"module_dir\":\"C:\\\\DOORS\\\\ZOLK\\\\\",\"delay_file_copy\":true,\"use_drop_file\":true,\"kill_credits\":true,\"kill_goodbyes\":false}" ]]'

z fourth add 'C:\IGMS\FAIRY.DAT' '`2The Fairy'
expect "the first fourth-party entry goes in" done_cleanly
z fourth add 'C:\IGMS\TOWER.DAT' '`9The Tower'
expect "the second one goes in" done_cleanly
z fourth list --json
expect "fourth list numbers them newest first" eval \
    '[[ $(jq -r ".[] | \"\(.number) \(.path) \(.name)\"" "$WORK/out") == $'"'"'1 C:\\IGMS\\TOWER.DAT `9The Tower\n2 C:\\IGMS\\FAIRY.DAT `2The Fairy'"'"' ]]'

# The players come from the game: the module's game program and the host
# write their records as the nodes play.
PYTHONPATH="$TEST_SUPPORT" python3 - "$C/DOORS/ZOLK" "$C/DOORS/TARQ" <<'PY'
import sys
module, host = sys.argv[1], sys.argv[2]
from player_records import module_player, host_player
names = ["Ann", "Bob", "Cy", "Dee"]
open(module + "/ZOLKPPL.DAT", "wb").write(b"".join(module_player(n, 100.0 * i) for i, n in enumerate(names)))
open(host + "/player.dat", "wb").write(b"".join(host_player(n, n + "ie") for n in names))
PY

z players list --json
expect "players list gives the four with their nicknames" eval \
    '[[ $(jq -r ".[] | \"\(.position) \(.name) \(.nickname)\"" "$WORK/out" | tr "\n" ";") == "0 Ann Annie;1 Bob Bobie;2 Cy Cyie;3 Dee Deeie;" ]]'

z players delete Dee
expect "a delete without --yes and without a terminal is refused with status 2, not $STATUS" test "$STATUS" = 2
z players delete Dee --yes
expect "Dee is deleted" done_cleanly

z players show bob --json
expect "players show finds Bob in another case" eval \
    '[[ $(jq -c "[.position, .name, .nickname]" "$WORK/out") == "[1,\"Bob\",\"Bobie\"]" ]]'
# What config show gives, config set takes back, and no byte changes.
cp "$C/DOORS/ZOLK/ZOLKVALS.CFG" "$WORK/config-before"
z config show --json
mapfile -t items < <(jq -r 'to_entries[] | "\(.key)=\(.value)"' "$WORK/out")
z config set "${items[@]}"
expect "the configuration's own values, set again, are taken" done_cleanly
expect "and change no byte" cmp -s "$C/DOORS/ZOLK/ZOLKVALS.CFG" "$WORK/config-before"
z players list --json
expect "three players are left" eval '[[ $(jq length "$WORK/out") == 3 ]]'

z check
expect "the check finds the board whole (status $STATUS)" test "$STATUS" = 0
expect "and says so: $(tail -n 1 "$WORK/out")" eval '[[ $(tail -n 1 "$WORK/out") == "0 errors, 0 warnings" ]]'
expect "no lock, side copy or new content is left" eval \
    '[[ -z $(find "$C" -name "*.DAX" -o -name "*.daX" -o -name "*zolknew*" -o -name "*.zolkold") ]]'

checks_passed "a board set up by commands only passes the check"
