#!/usr/bin/env bash
# scripts/demo in a clone whose path is too long for the demo board's
# directories makes the board in a short directory of its own under the
# temporary directory, says where, and uses that directory again on the
# next run. (Without a terminal the program itself then refuses to start,
# which leaves the script's words to read.)
set -euo pipefail
source "$(dirname "$0")/../support/source_copy.sh"
source "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/zolk-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT

clone=$work/a-clone-whose-path-is-long-enough-that-the-demo-board-cannot-be-in-it
copy_source "$clone"

run_demo() {
    local status=0
    TMPDIR=$work bash "$clone/scripts/demo" </dev/null >"$work/out" 2>&1 || status=$?
    if ! grep -q "standard input is not a terminal" "$work/out"; then
        cat "$work/out"
        echo "FAIL: the demo did not get as far as starting zolkcfge (status $status)"
        exit 1
    fi
    sed -n 's/^The demo board is in \(.*\) instead\.$/\1/p' "$work/out"
}

board=$(run_demo)
expect "the script says where the board is" test -n "$board"
expect "the board under the temporary directory, not '$board'" eval '[[ $board == "$work"/zolk-* ]]'
expect "the reason given" grep -qF "This clone's path is too long for the demo board (the host game's directory" "$work/out"
expect "the board's host directory" test -d "$board/TARQ"
expect "the configuration names the board's directories" \
    grep -qaF "C:${board//\//\\}\\TARQ\\" "$board/ZOLK/ZOLKVALS.CFG"
expect "no board in the clone" test ! -e "$clone/build/demo-board"

touch "$board/TARQ/left-over"
again=$(run_demo)
expect "the next run uses the same directory, not '$again'" test "$again" == "$board"
expect "and starts from a new board" test ! -e "$board/TARQ/left-over"
expect "one board directory only" eval '[[ $(find "$work" -mindepth 1 -maxdepth 1 -name "zolk-*" | wc -l) == 1 ]]'

checks_passed "the demo's board is in a short directory of its own: $board"
