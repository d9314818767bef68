#!/usr/bin/env bash
# scripts/demo in a fresh clone, even one whose path is long and no DOS
# name: `scripts/demo --check` prints exactly the report that the README
# shows for the demo board, and nothing else; the demo proper makes its
# board in build/demo-board and starts zolkcfge there. (Without a terminal
# the program then refuses to start, which leaves the script's words to
# read.)
set -euo pipefail
source "$(dirname "$0")/../support/source_copy.sh"
source "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/zolk-demo.XXXXXX")
trap 'rm -rf "$work"' EXIT

clone=$work/a-clone-whose-path-is-long-enough-for-no-board-directory-to-fit-in-a-DOS-buffer
copy_source "$clone"

status=0
bash "$clone/scripts/demo" --check </dev/null >"$work/out" 2>"$work/err" || status=$?
if ((status != 0)); then
    cat "$work/out" "$work/err"
    echo "FAIL: scripts/demo --check ended with status $status"
    exit 1
fi
sed -n '/^\$ bash scripts\/demo --check$/,/^```$/p' "$clone/README.md" | sed '1d;$d' >"$work/readme"
expect "the README shows what scripts/demo --check prints" test -s "$work/readme"
expect "scripts/demo --check prints the README's report: $(diff "$work/readme" "$work/out" | tr '\n' ' ')" \
    cmp -s "$work/readme" "$work/out"
expect "and nothing on standard error" test ! -s "$work/err"
expect "the board in build/demo-board" test -f "$clone/build/demo-board/ZOLK/ZOLKVALS.CFG"

status=0
bash "$clone/scripts/demo" </dev/null >"$work/out" 2>&1 || status=$?
if ! grep -q "standard input is not a terminal" "$work/out"; then
    cat "$work/out"
    echo "FAIL: the demo did not get as far as starting zolkcfge (status $status)"
    exit 1
fi
expect "the demo says where the board is" \
    grep -qxF "Demo board: the host game in C:\\TARQ\\, the module in C:\\ZOLK\\, on the drive C:=$(realpath "$clone")/build/demo-board" \
    "$work/out"

checks_passed "the demo and its check work from a long path, as the README shows"
