#!/usr/bin/env bash
# The manual page renders without a single groff warning, and its NAME line
# is one that man-db's index (whatis, apropos) can read.
# Usage: man_test.sh PAGE. Exit 77 (skipped) without groff.
set -euo pipefail
page=$1

if ! command -v groff >/dev/null; then
    echo "groff is not installed; the manual page is not checked"
    exit 77
fi

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [[ -n $warnings ]]; then
    echo "groff warns about $page:"
    echo "$warnings"
    exit 1
fi

if command -v lexgrog >/dev/null; then
    name=$(lexgrog "$page")
    if [[ $name != *'"zolkcfge - '* ]]; then
        echo "the NAME section does not index as zolkcfge: $name"
        exit 1
    fi
fi

# Every section an operator looks for is there.
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "DOS PATHS" "DOS EMULATORS" "EXIT STATUS"; do
    if ! grep -qx "\.SH \"\?$section\"\?" "$page"; then
        echo "the section $section is missing"
        exit 1
    fi
done
echo "$page renders cleanly"
