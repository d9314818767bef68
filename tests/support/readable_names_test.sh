#!/usr/bin/env bash
# Every case of a parameterised test has a name that says what it tests:
# an instantiation without a name generator numbers its cases ("/0", "/1"),
# and a number tells the reader of a test report nothing.
# Usage: readable_names_test.sh PATH/TO/zolk_tests
set -euo pipefail
tests=$1

listing=$("$tests" --gtest_list_tests)
numbered=$(awk '
    /^[^ ]/ { suite = $1 }
    /^  /   { name = suite $1; if (name ~ /\/[0-9]+(\.|$)/) print name }
' <<<"$listing")
if [[ -n $numbered ]]; then
    echo "parameterised tests named by number; give their INSTANTIATE_TEST_SUITE_P a name generator:"
    echo "$numbered"
    exit 1
fi
echo "every parameterised case has a name"
