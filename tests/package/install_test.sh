#!/usr/bin/env bash
# Installing from a build directory puts the program in bin/ and its manual
# page in share/man/man1/, where man finds it.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$root" "$log"' EXIT

if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$log" 2>&1; then
    cat "$log"
    exit 1
fi

fail=0
if [[ ! -x $root/usr/bin/zolkcfge ]]; then
    echo "usr/bin/zolkcfge is missing or not executable"
    fail=1
fi
manual=$(find "$root/usr/share/man/man1" -name 'zolkcfge.1*' 2>/dev/null || true)
case $manual in
    */zolkcfge.1.gz)
        gzip -t "$manual" || fail=1
        zcat "$manual" | grep -q '^\.SH NAME' || { echo "the compressed page is not the manual"; fail=1; } ;;
    */zolkcfge.1)
        grep -q '^\.SH NAME' "$manual" || { echo "the installed page is not the manual"; fail=1; } ;;
    *)
        echo "no manual page under usr/share/man/man1: '$manual'"
        fail=1 ;;
esac
unexpected=$(cd "$root" && find . -type f ! -path ./usr/bin/zolkcfge ! -path './usr/share/man/man1/zolkcfge.1*')
if [[ -n $unexpected ]]; then
    echo "installed files that do not belong to the package:"
    echo "$unexpected"
    fail=1
fi
[[ $fail == 0 ]] && echo "installed: usr/bin/zolkcfge and ${manual#"$root"/}"
exit $fail
