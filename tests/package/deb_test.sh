#!/usr/bin/env bash
# scripts/package builds a Debian package that lintian accepts (no error, no
# warning, no note that doc/building-and-testing.md does not justify), in
# section utils, whose changelog, maintainer and version agree, and which
# holds the program, its manual page, its copyright file made from LICENSE,
# the changelog, the README that the manual page names, and the lintian
# overrides, and nothing else.
set -euo pipefail
source "$(dirname "$0")/installed.sh"
source "$(dirname "$0")/../support/checks.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! deb=$(ZOLK_PACKAGE_BUILD=$work/build bash "$source_dir/scripts/package" --check 2>"$work/log"); then
    cat "$work/log"
    exit 1
fi
field() { dpkg-deb -f "$deb" "$1"; }


dpkg-deb -x "$deb" "$work/root"
expect "the package's files" check_installed "$work/root" /usr \
    usr/share/doc/zolkcfge/changelog.Debian.gz usr/share/doc/zolkcfge/README.md.gz usr/share/lintian/overrides/zolkcfge

expect "the README in the package is this tree's" \
    cmp -s <(zcat "$work/root/usr/share/doc/zolkcfge/README.md.gz") "$source_dir/README.md"
expect "the manual page names the README where the package puts it" \
    eval 'zcat "$work/root/usr/share/man/man1/zolkcfge.1.gz" | grep -qF "/usr/share/doc/zolkcfge/README.md.gz"'

version=$(field Version)
maintainer=$(field Maintainer)
program_version=$("$work/root/usr/bin/zolkcfge" --version | sed -n 's/.*(zolkcfge \(.*\))$/\1/p')
expect "section utils, not '$(field Section)'" test "$(field Section)" == utils
expect "version $version is the program's $program_version with a Debian revision" \
    eval '[[ $version == "$program_version"-[0-9]* ]]'
expect "a maintainer with a name and an address, not '$maintainer'" eval '[[ $maintainer =~ ^[^\<]+\ \<[^@\>]+@[^@\>]+\>$ ]]'

changelog=$(zcat "$work/root/usr/share/doc/zolkcfge/changelog.Debian.gz")
expect "the changelog's entry for $version, not '$(head -n 1 <<<"$changelog")'" \
    eval '[[ "$(head -n 1 <<<"$changelog")" == "zolkcfge ($version) unstable; urgency=medium" ]]'
expect "the changelog signed by the maintainer, not '$(tail -n 1 <<<"$changelog")'" \
    eval '[[ "$(tail -n 1 <<<"$changelog")" == " -- $maintainer  "* ]]'
expect "the changelog dated in Debian's form" \
    eval '[[ "$(tail -n 1 <<<"$changelog")" =~ \ \ [A-Z][a-z]{2},\ [0-9]{2}\ [A-Z][a-z]{2}\ [0-9]{4}\ [0-9:]{8}\ \+0000$ ]]'
expect "the copyright file names the maintainer as the contact" \
    grep -qxF "Upstream-Contact: $maintainer" "$work/root/usr/share/doc/zolkcfge/copyright"

checks_passed "$(basename "$deb"): lintian accepts it, and it holds what it should"
