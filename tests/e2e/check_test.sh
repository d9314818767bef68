# zolkcfge --check, as cron or a monitoring script runs it: no terminal on
# either side, one line a finding, the summary last, and the exit status.
set -euo pipefail
source "$(dirname "$0")/../support/checks.sh"

ZOLKCFGE=$(realpath "$1")
ZOLKDEMO=$(dirname "$ZOLKCFGE")/zolkdemo
WORK=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/ZCXXXXXX")")
trap 'rm -rf "$WORK"' EXIT
BOARD=$WORK/board
"$ZOLKDEMO" "$BOARD" >/dev/null
# The demo board is its own drive C:.
DRIVE=C:=$BOARD
MODULE_DOS='C:\ZOLK\'
README=$(dirname "$0")/../../README.md

# Runs the check with the arguments given, standard input from /dev/null;
# its output in $WORK/out and $WORK/err, its status in STATUS.
check() {
    STATUS=0
    "$ZOLKCFGE" "$@" </dev/null >"$WORK/out" 2>"$WORK/err" || STATUS=$?
}
last_line() { tail -n 1 "$WORK/out"; }

# The demo board is a healthy board: the one finding is the player unknown
# to the host that the player editor's NOTE shows, word for word as the
# README shows the check's report on it.
check --check --drive "$DRIVE" -C "$BOARD/ZOLK"
expect "the demo board gives status 0, not $STATUS" test "$STATUS" = 0
sed -n '/^\$ bash scripts\/demo --check$/,/^```$/p' "$README" | sed '1d;$d' >"$WORK/readme-report"
expect "the README shows the report on the demo board" test -s "$WORK/readme-report"
expect "the report is the README's: $(diff "$WORK/readme-report" "$WORK/out" | tr '\n' ' ')" \
    cmp -s "$WORK/readme-report" "$WORK/out"
expect "the demo's player unknown to the host is named" grep -qxF \
    "warning: ${MODULE_DOS}ZOLKPPL.DAT: 1 player of the module unknown to the host: \"Vanished Wanderer\"" "$WORK/out"
expect "the summary comes last, not '$(last_line)'" grep -qxE '0 errors, [0-9]+ warnings?' <(last_line)
expect "every other line is a finding" test "$(grep -cvE '^(warning|error): ' "$WORK/out")" = 1
expect "nothing on standard error" test ! -s "$WORK/err"
cp "$WORK/out" "$WORK/with-dir"

# Started in the module's directory, with the table in the environment, it
# says the same.
(cd "$BOARD/ZOLK" && ZOLKCFGE_DRIVES=$DRIVE check --check && cp "$WORK/out" "$WORK/started-there" &&
    echo "$STATUS" >"$WORK/status")
expect "the same findings without --dir" cmp -s "$WORK/with-dir" "$WORK/started-there"
expect "the same status without --dir" test "$(cat "$WORK/status")" = 0

# A drive table that does not hold the board's drive: both directories are
# errors, and the status is 1.
mkdir "$WORK/d"
check --check --drive "D:=$WORK/d" -C "$BOARD/ZOLK"
expect "a board off the drives gives status 1, not $STATUS" test "$STATUS" = 1
expect "the module's directory is off the drives" grep -qxF \
    "error: ZOLKVALS.CFG: the module's directory $MODULE_DOS lies on a drive that the drive table does not name" \
    "$WORK/out"
expect "two errors counted" grep -qxE '2 errors, [0-9]+ warnings?' <(last_line)
# Without a table, C: is the root, where no C:\ZOLK\ is: an error.
check --check -C "$BOARD/ZOLK"
expect "the board's drive left out gives status 1, not $STATUS" test "$STATUS" = 1
expect "the module's directory is missing" grep -qF "error: ZOLKVALS.CFG: the module's directory $MODULE_DOS" "$WORK/out"

# A board without its configuration.
rm "$BOARD/ZOLK/ZOLKVALS.CFG"
check --check --drive "$DRIVE" -C "$BOARD/ZOLK"
expect "a missing configuration gives status 1, not $STATUS" test "$STATUS" = 1
expect "the missing configuration is named" grep -qxF \
    "error: ZOLKVALS.CFG: missing: the module is not installed here (zolkcfge at a terminal installs it)" "$WORK/out"

# Wrong arguments: the status of a refused argument, and no report.
for args in "--check --check" "--check=yes" "--check -C $WORK/none"; do
    # shellcheck disable=SC2086
    check $args
    expect "'$args' is refused with status 2, not $STATUS" test "$STATUS" = 2
    expect "'$args' gives no report" test ! -s "$WORK/out"
    expect "'$args' says why on standard error" test -s "$WORK/err"
done

# A report that cannot be written is a failure, named on standard error.
STATUS=0
"$ZOLKCFGE" --check --drive "$DRIVE" -C "$BOARD/ZOLK" </dev/null >/dev/full 2>"$WORK/err" || STATUS=$?
expect "a full disk gives status 1, not $STATUS" test "$STATUS" = 1
expect "and says so" grep -qxF "zolkcfge: cannot write to standard output" "$WORK/err"

checks_passed "PASS"
