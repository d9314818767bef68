#!/usr/bin/env bash
# The test command's stages, run on small CMake projects and stand-ins for
# the fuzz script: a stage in which everything passes shows one line and
# none of its tests' output; a test that fails, a build that fails and a
# count of failures show their output; and the last line counts the whole
# run, "N passed, M failed" (", K skipped: why" when tests were skipped),
# with the exit status telling whether anything failed.
set -euo pipefail
source "$(dirname "$0")/../support/checks.sh"
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A project of tests, each a name and a shell command.
project() {
    local dir=$work/$1
    shift
    mkdir -p "$dir"
    {
        echo 'cmake_minimum_required(VERSION 3.20)'
        echo 'project(stage NONE)'
        echo 'enable_testing()'
        while (($#)); do
            echo "add_test(NAME $1 COMMAND sh -c \"$2\")"
            echo "set_tests_properties($1 PROPERTIES SKIP_RETURN_CODE 77)"
            shift 2
        done
    } >"$dir/CMakeLists.txt"
    echo "$dir"
}

# Shows the output of the last stages run when a check on it failed.
failed_before=0
show_failed_output() {
    ((CHECKS_FAILED == failed_before)) || { echo "--- their output:"; cat "$work/out"; }
    failed_before=$CHECKS_FAILED
}

# Runs stages in a shell of their own, their output and status kept in files.
run_stages() {
    show_failed_output
    local status=0
    (
        source "$scripts/configure.sh"
        source "$scripts/tally.sh"
        eval "$1"
        tally_summary
    ) >"$work/out" 2>&1 || status=$?
    echo "$status" >"$work/status"
}

says() { grep -qF -- "$1" "$work/out"; }
last_line_is() { [[ "$(tail -n 1 "$work/out")" == "$1" ]]; }
status_is() { [[ "$(cat "$work/status")" == "$1" ]]; }

passing=$(project passing first 'echo quiet output' second 'true')
run_stages "tally_ctest 'small build' '$passing' '$work/passing-build' 2
            tally_counted 'stand-in' '$work/counted.log' sh -c 'echo fuzz a: no finding; echo \"fuzz: 4 passed, 0 failed\"'"
expect "all passed: the count of both stages" last_line_is "6 passed, 0 failed"
expect "all passed: status 0" status_is 0
expect "all passed: a line for the stage" says "small build: 2 of 2 tests passed, 0 failed, 0 skipped"
expect "all passed: no line of a test" eval '! says "Test #1"'
expect "all passed: no output of a test" eval '! says "quiet output"'
expect "all passed: nothing of the stand-in's own output" eval '! says "no finding"'

mixed=$(project mixed passes 'true' fails 'echo the reason it failed; exit 1' skips 'echo no tool; exit 77')
broken=$work/broken
mkdir -p "$broken"
echo 'message(FATAL_ERROR "broken on purpose")' >"$broken/CMakeLists.txt"
run_stages "tally_ctest 'mixed build' '$mixed' '$work/mixed-build' 2
            tally_ctest 'broken build' '$broken' '$work/broken-build' 2
            tally_counted 'stand-in' '$work/counted.log' sh -c 'echo fuzz b: FINDING at 0x1; echo \"fuzz: 2 passed, 1 failed\"; exit 1'"
expect "failures: the count of the whole run, and why a test was skipped" \
    last_line_is "3 passed, 3 failed, 1 skipped: no tool"
expect "failures: a non-zero status" eval '! status_is 0'
expect "failures: the failed test's output" says "the reason it failed"
expect "failures: ctest's list of what failed" says "- fails (Failed)"
expect "failures: no line of the test that passed" eval '! grep -qE "Test +#[0-9]+: passes .*Passed" "$work/out"'
expect "failures: what stopped the build" says "broken on purpose"
expect "failures: the stand-in's finding" says "FINDING at 0x1"
expect "failures: the count is the last line" eval '[[ "$(tail -n 2 "$work/out" | head -n 1)" == "stand-in: "* ]]'

# Skips for several reasons, over two stages: a reason's detail after ": "
# differs from machine to machine and is left out; a GoogleTest test gives
# its reason on the line after "Skipped".
skipping=$(project skipping namespace_a 'echo setting up; echo no mount namespace here: EPERM; exit 77' \
    namespace_b 'echo no mount namespace here: ENOSYS; exit 77' \
    locale 'echo x_test.cpp:41: Skipped; echo no C.UTF-8 locale here; echo [  SKIPPED ] Cp437.Utf8; exit 77' \
    passes 'true')
more=$(project more namespace_c 'echo no mount namespace here: EACCES; exit 77')
run_stages "tally_ctest 'skipping build' '$skipping' '$work/skipping-build' 2
            tally_ctest 'more' '$more' '$work/more-build' 2"
expect "skips: each reason with its count, the commonest first" \
    last_line_is "1 passed, 0 failed, 4 skipped: no mount namespace here (3); no C.UTF-8 locale here (1)"
expect "skips: status 0" status_is 0
run_stages "tally_ctest 'more' '$more' '$work/more-build' 2"
expect "one reason: no count for it" last_line_is "0 passed, 0 failed, 1 skipped: no mount namespace here"

run_stages "tally_counted 'stand-in' '$work/counted.log' sh -c 'echo killed half-way'"
expect "no count: counted as one failure" last_line_is "0 passed, 1 failed"
expect "no count: its output shown" says "killed half-way"

show_failed_output
checks_passed "the test command's output and its count hold"
