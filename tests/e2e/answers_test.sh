# --help and --version answer without a terminal; an answer that cannot be
# written (a full disk) is a failure that standard error names.
source "$(dirname "$0")/tmux_harness.sh"

for flag in --help --version; do
    status=0
    "$ZOLKCFGE" "$flag" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
    expect "$flag: status 0, not $status" eval '[[ $status == 0 ]]'
    expect "$flag: its answer on standard output" grep -q 'zolkcfge' "$WORK/out"
    expect "$flag: nothing on standard error" eval '[[ ! -s $WORK/err ]]'

    status=0
    "$ZOLKCFGE" "$flag" </dev/null >/dev/full 2>"$WORK/err" || status=$?
    expect "$flag >/dev/full: status 1, not $status" eval '[[ $status == 1 ]]'
    expect "$flag >/dev/full: the failure named, not '$(cat "$WORK/err")'" \
        eval '[[ "$(cat "$WORK/err")" == "zolkcfge: cannot write to standard output" ]]'
done
echo "PASS"
