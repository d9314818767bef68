#!/usr/bin/env bash
# Installing from a build directory puts the program in bin/, its manual
# page in share/man/man1/, where man finds it, and the licence in
# share/doc/zolkcfge/.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/installed.sh"
build=$1
root=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$root" "$log"' EXIT

if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
check_installed "$root" /usr
echo "installed: the program, its manual page, its bash completion and its copyright file"
