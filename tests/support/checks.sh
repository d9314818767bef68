# Sourced by the shell tests that check several things and name every one
# that fails, not only the first:
#   expect WHAT COMMAND...   runs the check; says "FAIL: WHAT" when it fails
#   checks_passed MESSAGE    prints MESSAGE and succeeds when none failed
# CHECKS_FAILED counts the checks that failed.
CHECKS_FAILED=0

expect() {
    local what=$1
    shift
    "$@" || { echo "FAIL: $what"; CHECKS_FAILED=$((CHECKS_FAILED + 1)); }
}

checks_passed() {
    ((CHECKS_FAILED == 0)) || return 1
    echo "$1"
}
