# The demo writer lays out a board that zolkcfge starts on at once, wipes
# its own board on the next run, and refuses to wipe anything else, or to
# lay out a board whose directories are too long for its files.
source "$(dirname "$0")/tmux_harness.sh"

ZOLKDEMO=$(dirname "$ZOLKCFGE")/zolkdemo
BOARD=$WORK/board

"$ZOLKDEMO" "$BOARD" >/dev/null
CFG=$BOARD/ZOLK/ZOLKVALS.CFG
expect "the host game's directory" test -d "$BOARD/TARQ"
expect "a configuration of 1112 bytes" eval '[[ $(stat -c %s "$CFG") == 1112 ]]'
tarq_dos=$(dos_dir "$BOARD/TARQ")
zolk_dos=$(dos_dir "$BOARD/ZOLK")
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

# The board's directories must fit what its files can name: the host game's
# 67 characters, the module's 68 (in DOS form, with the final backslash).
# Both are named TARQ and ZOLK, so the host's is the one that runs out.
# A board whose TARQ directory has a DOS form of $1 characters.
board_of_length() {
    local shortest
    shortest=$(dos_dir "$WORK/b/TARQ")
    printf '%s/%s/b' "$WORK" "$(head -c $(($1 - ${#shortest} - 1)) /dev/zero | tr '\0' x)"
}
fits=$(board_of_length 67)
fits_dos=$(dos_dir "$fits/TARQ")
expect "the host's directory of 67 characters, not ${#fits_dos}" eval '[[ ${#fits_dos} == 67 ]]'
expect "a board of 67 characters fits" "$ZOLKDEMO" --fits "$fits"
long=$(board_of_length 68)
status=0
"$ZOLKDEMO" --fits "$long" >"$WORK/why" || status=$?
expect "a board of 68 characters does not fit, status $status" eval '[[ $status == 1 ]]'
expect "the reason names the directory and the limit, not '$(cat "$WORK/why")'" \
    grep -qF "the host game's directory $(dos_dir "$long/TARQ") has 68 characters, more than the 67" "$WORK/why"
status=0
"$ZOLKDEMO" "$long" >/dev/null 2>"$WORK/err" || status=$?
expect "writing a board that does not fit is refused, status $status" eval '[[ $status == 1 ]]'
expect "the refusal gives the reason" grep -qF "more than the 67 that its files can name" "$WORK/err"
expect "nothing written for it" test ! -e "$long"

# zolkcfge finds its configuration there: no installer, the menu at once.
start_shell tmux-256color 80 25
run_zolkcfge "$BOARD/ZOLK"
wait_until "the main menu on the demo board" menu_shown
keys q
wait_until "zolkcfge to end" program_ended
expect "exit status 0, not $(exit_status)" exit_status_is 0
echo "PASS"
