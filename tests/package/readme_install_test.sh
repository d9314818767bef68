#!/usr/bin/env bash
# The README's installation from the source works as written, in a fresh
# copy of the tree with nothing built: its shell block configures with
# Ninja and without the tests (so GoogleTest is not needed), builds in a
# directory of its own (build/ belongs to the demo and the tests) and
# installs a stripped program, its manual page and its licence under
# /usr/local (here below a DESTDIR, so that the test leaves the machine as
# it was); the README's uninstall command, run as written, takes every file
# away again.
set -euo pipefail
source "$(dirname "$0")/installed.sh"
source "$(dirname "$0")/../support/source_copy.sh"
source "$(dirname "$0")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/clone
copy_source "$clone"

# The first shell block after a line of the README.
block_after() {
    awk -v heading="$1" '$0 == heading { inside = 1; next }
                         inside && /^```/ { if (block) exit; block = 1; next }
                         inside && block' "$clone/README.md"
}
# Runs README commands in the clone, with DESTDIR below the work directory.
run_in_clone() {
    (cd "$clone" && DESTDIR=$work/root bash -euo pipefail -c "$1") >"$work/log" 2>&1
}

commands=$(block_after "**Or install from the source:**")
if [[ -z $commands ]]; then
    echo "the README's installation from the source has no shell block"
    exit 1
fi
expect "the build configures with Ninja" grep -q -- '^cmake -S \. .*-G Ninja' <<<"$commands"
expect "the build leaves the tests out, so GoogleTest is not needed" grep -q -- '^cmake -S \. .*-DZOLK_TESTS=OFF' <<<"$commands"
expect "the installation strips the program" grep -qx -- 'cmake --install build-release --strip' <<<"$commands"

if ! run_in_clone "$commands"; then
    cat "$work/log"
    echo "the installation steps failed:"
    echo "$commands"
    exit 1
fi
expect "the installation leaves build/ to the demo and the tests" test ! -e "$clone/build"
expect "the installation installs what it should" check_installed "$work/root" /usr/local
expect "the installed program is stripped" \
    eval '! readelf -S "$work/root/usr/local/bin/zolkcfge" | grep -qF .symtab'

uninstall=$(block_after "list (as root):")
expect "the README says how to uninstall with the manifest" \
    test "$uninstall" == "xargs rm < build-release/install_manifest.txt"
# The manifest names the files where they would be without DESTDIR: it is
# made to name them where this test put them.
manifest=$clone/build-release/install_manifest.txt
expect "the manifest lists the four installed files" test "$(grep -c . "$manifest")" = 4
sed -i "s|^/|$work/root/|" "$manifest"
if ! run_in_clone "$uninstall"; then
    cat "$work/log"
    echo "the uninstall command failed: $uninstall"
    exit 1
fi
expect "the uninstall command leaves no installed file: $(find "$work/root" -type f | tr '\n' ' ')" \
    eval '[[ -z $(find "$work/root" -type f) ]]'

checks_passed "the README's installation from the source, and its uninstall, work as written"
