# Sourced by scripts/test: runs its stages with their output kept in logs,
# counts the tests that passed, failed and were skipped over all of them,
# and shows a stage's output only where something in it failed. Each stage
# says in one line how it went; tally_summary prints the closing line.

TALLY_PASSED=0
TALLY_FAILED=0
TALLY_SKIPPED=0

tally_add() {
    TALLY_PASSED=$((TALLY_PASSED + $1))
    TALLY_FAILED=$((TALLY_FAILED + $2))
    TALLY_SKIPPED=$((TALLY_SKIPPED + ${3:-0}))
}

# Minutes and seconds since a value of $SECONDS.
tally_since() {
    local spent=$((SECONDS - $1))
    printf '%dm%02ds' $((spent / 60)) $((spent % 60))
}

# Shows the log of something that broke down before its tests could be
# counted, says what broke, and counts it as one failed test.
#   tally_broken LOG WHAT-BROKE
tally_broken() {
    cat "$1"
    echo "$2 (its output is above, and in $1)"
    tally_add 0 1
}

# Runs a step with its output in a log; a step that fails is broken.
#   tally_step WHAT LOG COMMAND...
tally_step() {
    local what=$1 log=$2
    shift 2
    "$@" >"$log" 2>&1 && return 0
    tally_broken "$log" "$what FAILED"
    return 1
}

# Configures and builds a directory, then runs its tests with ctest.
#   tally_ctest NAME SOURCE_DIR BUILD_DIR JOBS [-DOPTION=VALUE...]
tally_ctest() {
    local name=$1 source_dir=$2 dir=$3 jobs=$4
    shift 4
    local started=$SECONDS
    echo "== $name in $dir/"
    mkdir -p "$dir"
    tally_step "configuring the $name" "$dir/configure.log" configure_build "$source_dir" "$dir" "$@" || return 0
    tally_step "the $name" "$dir/build.log" cmake --build "$dir" || return 0

    local log=$dir/ctest.log
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs" >"$log" 2>&1 || true
    # ctest counts a skipped test as passed, and lists it as not run.
    local summary total failed skipped
    summary=$(sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' "$log")
    if [[ -z $summary ]]; then
        tally_broken "$log" "$name: ctest ended without its summary"
        return 0
    fi
    read -r failed total <<<"$summary"
    skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .+ \((Skipped|Disabled)\)$' "$log" || true)
    if ((failed > 0)); then
        # All but the lines of tests that passed: the output of each test
        # that failed, and ctest's list of them.
        grep -vE '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log"
    fi
    tally_add $((total - failed - skipped)) "$failed" "$skipped"
    echo "$name: $((total - failed - skipped)) of $total tests passed, $failed failed, $skipped skipped ($(tally_since "$started"))"
}

# Runs a command that ends with a line "NAME: N passed, M failed" (the fuzz
# targets do). Its output is shown when anything failed.
#   tally_counted NAME LOG COMMAND...
tally_counted() {
    local name=$1 log=$2
    shift 2
    local started=$SECONDS status=0 counts passed failed
    echo "== $name"
    "$@" >"$log" 2>&1 || status=$?
    counts=$(tail -n 1 "$log" | sed -nE 's/^[a-z]+: ([0-9]+) passed, ([0-9]+) failed$/\1 \2/p')
    if [[ -z $counts ]]; then
        tally_broken "$log" "$name: ended with status $status and without its count"
        return 0
    fi
    read -r passed failed <<<"$counts"
    if ((failed > 0 || status != 0)); then
        cat "$log"
        ((failed > 0)) || failed=1
    fi
    tally_add "$passed" "$failed"
    echo "$name: $passed of $((passed + failed)) passed, $failed failed ($(tally_since "$started"))"
}

# The closing line, "N passed, M failed" (", K skipped" when some were);
# succeeds when nothing failed.
tally_summary() {
    local line="$TALLY_PASSED passed, $TALLY_FAILED failed"
    ((TALLY_SKIPPED == 0)) || line+=", $TALLY_SKIPPED skipped"
    echo "$line"
    ((TALLY_FAILED == 0))
}
