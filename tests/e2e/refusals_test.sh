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

# A terminal type that curses does not know.
rm -f "$WORK/status"
type_line "TERM=no-such-terminal '$ZOLKCFGE' 2>'$WORK/err'; echo \$? >'$WORK/status'"
wait_until "zolkcfge to end" test -s "$WORK/status"
expect "status 1 for an unknown terminal type" eval '[[ "$(exit_status)" == 1 ]]'
expect "the reason names the type, not '$(cat "$WORK/err")'" \
    grep -qF 'zolkcfge: cannot drive a terminal of type "no-such-terminal"' "$WORK/err"
type_line "echo still here"
wait_until "the shell still working" screen_has "still here"
echo "PASS"
