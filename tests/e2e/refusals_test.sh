# zolkcfge runs only at a terminal that it can drive; elsewhere it says why
# and ends with status 1, touching nothing.
source "$(dirname "$0")/tmux_harness.sh"

make_module_dir
status=0
(cd "$MODULE" && "$ZOLKCFGE" </dev/null >"$WORK/out" 2>"$WORK/err") || status=$?
expect "status 1 when standard input is no terminal, not $status" eval '[[ $status == 1 ]]'
expect "the reason on standard error, not '$(cat "$WORK/err")'" \
    grep -qF "zolkcfge: standard input is not a terminal" "$WORK/err"
expect "nothing on standard output" eval '[[ ! -s $WORK/out ]]'
expect "the configuration file untouched" cmp -s "$MODULE/ZOLKVALS.CFG" <(head -c 1112 /dev/zero)

# At a terminal, but with the screen sent elsewhere.
start_shell tmux-256color 80 25
type_line "cd '$MODULE' && '$ZOLKCFGE' >'$WORK/out' 2>'$WORK/err'; echo \$? >'$WORK/status'"
wait_until "zolkcfge to end" test -s "$WORK/status"
expect "status 1 when standard output is no terminal" eval '[[ "$(exit_status)" == 1 ]]'
expect "the reason on standard error" grep -qF "zolkcfge: standard output is not a terminal" "$WORK/err"

# Terminal types that cannot show the screen: one that curses does not know,
# and ones that cannot place the cursor (hard-copy or generic types). The
# reason goes to standard error and nothing at all reaches the screen.
refuse_type() {
    local type=$1 reason=$2
    rm -f "$WORK/status"
    type_line "clear; TERM=$type '$ZOLKCFGE' 2>'$WORK/err'; echo \$? >'$WORK/status'"
    wait_until "zolkcfge to end at TERM=$type" test -s "$WORK/status"
    expect "status 1 for TERM=$type, not $(exit_status)" exit_status_is 1
    expect "the reason for TERM=$type in one line, not '$(cat "$WORK/err")'" \
        eval '[[ "$(cat "$WORK/err")" == "zolkcfge: $reason" ]]'
    wait_until "the prompt after TERM=$type" row_is 1 '$'
    expect "nothing drawn at TERM=$type" eval '[[ -z "$(screen_text | sed 1d | tr -d "[:space:]")" ]]'
}
refuse_type no-such-terminal 'cannot drive a terminal of type "no-such-terminal"'
refuse_type dumb 'cannot drive a terminal of type "dumb": it cannot place the cursor on the screen'
# A printing terminal, even one that claims to place the cursor.
mkdir -p "$WORK/terminfo"
printf 'zolk-hardcopy|a printing terminal,\n\tcols#80, lines#25, hc, bel=^G, cr=\\r, cup=\\E[%%i%%p1%%d;%%p2%%dH,\n' |
    tic -o "$WORK/terminfo" -
expect "the printing terminal known to curses" eval 'TERMINFO="$WORK/terminfo" infocmp zolk-hardcopy | grep -qw hc'
type_line "export TERMINFO='$WORK/terminfo'"
refuse_type zolk-hardcopy 'cannot drive a terminal of type "zolk-hardcopy"'
type_line "echo still here"
wait_until "the shell still working" screen_has "still here"
echo "PASS"
