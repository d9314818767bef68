# Sourced by scripts/test: runs its stages with their output kept in logs,
# counts the tests that passed, failed and were skipped over all of them,
# and shows a stage's output only where something in it failed. Each stage
# says in one line how it went; tally_summary prints the closing line.

TALLY_PASSED=0
TALLY_FAILED=0
TALLY_SKIPPED=0
# Why each skipped test was skipped, a line each.
TALLY_SKIP_REASONS=()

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

    local log=$dir/ctest.log junit
    junit=$(cd "$dir" && pwd)/ctest-junit.xml
    rm -f "$junit"
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs" --output-junit "$junit" >"$log" 2>&1 || true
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
    if ((skipped > 0)); then
        local reason
        while IFS= read -r reason; do TALLY_SKIP_REASONS+=("$reason"); done < <(tally_skip_reasons "$junit" "$skipped")
    fi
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

# Why the tests of a ctest run were skipped, one line for each, from the
# output that its JUnit report keeps: what a GoogleTest test gave as the
# reason (the line after its "Skipped"), or else the last line a test
# printed, up to its first ": " (the detail behind it differs from machine
# to machine). A test whose reason cannot be found counts as "no reason
# given", so that every skipped test has its line.
#   tally_skip_reasons JUNIT-XML COUNT
tally_skip_reasons() {
    python3 - "$1" "$2" <<'END'
import sys
import xml.etree.ElementTree as ET

def reason(output):
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for i, line in enumerate(lines[:-1]):
        if line.endswith(": Skipped"):
            return lines[i + 1]
    skipped = [line for line in lines if not line.startswith("[")]
    return skipped[-1] if skipped else ""

reasons = []
try:
    for case in ET.parse(sys.argv[1]).getroot().iter("testcase"):
        if case.find("skipped") is not None:
            reasons.append(reason(case.findtext("system-out") or "").split(": ")[0])
except (OSError, ET.ParseError):
    pass
reasons += [""] * (int(sys.argv[2]) - len(reasons))
for text in reasons[: int(sys.argv[2])]:
    print(text or "no reason given")
END
}

# The closing line, "N passed, M failed", with ", K skipped: why" when some
# were (each reason with its count when there are several); succeeds when
# nothing failed.
tally_summary() {
    local line="$TALLY_PASSED passed, $TALLY_FAILED failed"
    if ((TALLY_SKIPPED > 0)); then
        local why=""
        if ((${#TALLY_SKIP_REASONS[@]} > 0)); then
            why=$(printf '%s\n' "${TALLY_SKIP_REASONS[@]}" | sort | uniq -c | sort -k1,1nr -k2 |
                sed -E 's/^ *([0-9]+) (.*)$/\2 (\1)/' | paste -sd ';' | sed 's/;/; /g')
            # One reason for all of them needs no count.
            [[ $why == *"; "* ]] || why=${why% (*}
        fi
        line+=", $TALLY_SKIPPED skipped"
        [[ -z $why ]] || line+=": $why"
    fi
    echo "$line"
    ((TALLY_FAILED == 0))
}
