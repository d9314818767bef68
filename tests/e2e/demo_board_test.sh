# The demo writer lays out a board that zolkcfge starts on at once, on the
# board's own drive C:, wipes its own board on the next run, and refuses to
# wipe anything else.
source "$(dirname "$0")/tmux_harness.sh"

ZOLKDEMO=$(dirname "$ZOLKCFGE")/zolkdemo
BOARD=$WORK/board

"$ZOLKDEMO" "$BOARD" >/dev/null
CFG=$BOARD/ZOLK/ZOLKVALS.CFG
expect "the host game's directory" test -d "$BOARD/TARQ"
expect "a configuration of 1112 bytes" eval '[[ $(stat -c %s "$CFG") == 1112 ]]'
# The board is drive C:, so its DOS paths do not depend on where it lies.
tarq_dos='C:\TARQ\'
zolk_dos='C:\ZOLK\'
expect "the writer names the drive" grep -qxF \
    "Demo board: the host game in $tarq_dos, the module in $zolk_dos, on the drive C:=$(realpath "$BOARD")" \
    <("$ZOLKDEMO" "$BOARD")
expect "rate 20, not $(byte_at "$CFG" 0)" eval '[[ $(byte_at "$CFG" 0) == 20 && $(byte_at "$CFG" 1) == 0 ]]'
expect "tarqsdir '$(text_at "$CFG" 259 80)'" eval '[[ "$(text_at "$CFG" 259 80)" == "$tarq_dos" ]]'
expect "tarqsdir ends in a NUL" eval '[[ $(byte_at "$CFG" $((259 + ${#tarq_dos}))) == 0 ]]'
expect "zolksdir '$(text_at "$CFG" 339 80)'" eval '[[ "$(text_at "$CFG" 339 80)" == "$zolk_dos" ]]'
expect "delayed file copying" eval '[[ $(byte_at "$CFG" 859) == 1 ]]'
expect "nothing else set" eval '[[ $(tr -d "\0" <"$CFG" | wc -c) == $((1 + ${#tarq_dos} + ${#zolk_dos} + 1)) ]]'

# A second run starts afresh.
touch "$BOARD/TARQ/left-over"
"$ZOLKDEMO" "$BOARD" >/dev/null
expect "the old board wiped" test ! -e "$BOARD/TARQ/left-over"
expect "the new board written" test -s "$CFG"

# A directory that is no demo board is left alone.
mkdir -p "$WORK/precious"
echo keep >"$WORK/precious/file"
status=0
"$ZOLKDEMO" "$WORK/precious" >/dev/null 2>"$WORK/err" || status=$?
expect "refused with status 1, not $status" eval '[[ $status == 1 ]]'
expect "the reason given" grep -qF "holds files but no demo board" "$WORK/err"
expect "the directory untouched" eval '[[ "$(cat "$WORK/precious/file")" == keep && ! -e "$WORK/precious/ZOLK" ]]'

# A word that looks like an option is no place for a board.
status=0
(cd "$WORK" && "$ZOLKDEMO" --help >/dev/null 2>"$WORK/err") || status=$?
expect "--help refused with status 2, not $status" eval '[[ $status == 2 ]]'
expect "the usage given" grep -qF "usage: zolkdemo" "$WORK/err"
expect "no board made under the name --help" test ! -e "$WORK/--help"

# zolkcfge finds its configuration there: no installer, the menu at once.
start_shell tmux-256color 80 25
type_line "export ZOLKCFGE_DRIVES='C:=$BOARD'"
run_zolkcfge "$BOARD/ZOLK"
wait_until "the main menu on the demo board" menu_shown
keys q
wait_until "zolkcfge to end" program_ended
expect "exit status 0, not $(exit_status)" exit_status_is 0
echo "PASS"
