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

# The title line dates the page (year-month-day) and names the version.
if ! grep -qE '^\.TH ZOLKCFGE 1 "?[0-9]{4}-[0-9]{2}-[0-9]{2}"? "zolkcfge [0-9.]+"' "$page"; then
    echo "the title line gives no date or no version: $(grep '^\.TH' "$page")"
    exit 1
fi

# Every section an operator looks for is there.
for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS KEYS FILES "DOS PATHS" "DOS EMULATORS" "EXIT STATUS" "SEE ALSO"; do
    if ! grep -qx "\.SH \"\?$section\"\?" "$page"; then
        echo "the section $section is missing"
        exit 1
    fi
done
# Every command of the program has a section of its own under COMMANDS.
commands=$(sed -n 's/^ *{"\([a-z ]*\)", "\(.*\)", [0-9].*/\1/p' "$(dirname "$0")/../../src/commands/command_tree.cpp")
if [[ -z $commands ]]; then
    echo "no commands found in the source: the check of COMMANDS looks in the wrong place"
    exit 1
fi
while read -r command; do
    if ! sed -n '/^\.SH COMMANDS$/,/^\.SH /p' "$page" | grep -q "^\.SS \"\?$command\( \|\"\|\$\)"; then
        echo "COMMANDS has no section for $command"
        exit 1
    fi
done <<<"$commands"
# The page tells what the program reads and leaves, as the source has it:
# every variable the program asks for by name, and the locale's, which
# setlocale reads, stand in ENVIRONMENT; the names of what a stopped change
# leaves beside a file stand in FILES.
src=$(cd "$(dirname "$0")/../../src" && pwd)
section() { sed -n "/^\.SH \"\?$1\"\?\$/,/^\.SH /p" "$page"; }
environment=$(section ENVIRONMENT)
variables=$(grep -rhoE 'getenv\("[A-Z_]+"\)' "$src" | sed -E 's/.*"(.*)".*/\1/' | sort -u)
if [[ -z $variables ]]; then
    echo "no getenv in $src: the check of ENVIRONMENT looks in the wrong place"
    exit 1
fi
for variable in $variables LC_ALL LC_CTYPE LANG; do
    if ! grep -qE "^\.BR? (.*[ \"])?$variable([ \"]|\$)" <<<"$environment"; then
        echo "ENVIRONMENT does not name $variable, which the program reads"
        exit 1
    fi
done
leftovers=$(grep -rhoE '"\.zolk[a-z]+-?"' "$src/files" | tr -d '"' | sort -u)
for leftover in $leftovers; do
    if ! section FILES | grep -qF "${leftover//-/\\-}"; then
        echo "FILES does not name <file>$leftover, which a stopped change may leave"
        exit 1
    fi
done
echo "$page renders cleanly and names what the program reads and leaves"
