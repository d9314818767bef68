#!/usr/bin/env bash
# The README's Install steps work as written, in a fresh clone: the shell
# block of its Install section configures with Ninja, builds in a directory
# of its own (build/ belongs to the demo and the tests) and installs the
# program, its manual page and its licence under /usr/local (here below a
# DESTDIR, so that the test leaves the machine as it was).
set -euo pipefail
source "$(dirname "$0")/installed.sh"
source "$(dirname "$0")/../support/source_copy.sh"
source "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/clone
copy_source "$clone"

commands=$(awk '/^\*\*/ { inside = ($0 == "**Or install from the source:**") }
                inside && /^```/ { if (block) exit; block = 1; next }
                inside && block' "$clone/README.md")
if [[ -z $commands ]]; then
    echo "the README's installation from the source has no shell block"
    exit 1
fi
if ! grep -q -- '^cmake -S \. .*-G Ninja' <<<"$commands"; then
    echo "the Install steps do not configure with Ninja:"
    echo "$commands"
    exit 1
fi

if ! (cd "$clone" && DESTDIR=$work/root bash -euo pipefail -c "$commands") >"$work/log" 2>&1; then
    cat "$work/log"
    echo "the Install steps failed:"
    echo "$commands"
    exit 1
fi
expect "the Install steps leave build/ to the demo and the tests" test ! -e "$clone/build"
expect "the Install steps install what they should" check_installed "$work/root" /usr/local
checks_passed "the README's Install steps work as written"
