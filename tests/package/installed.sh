# Sourced by the package tests: checks what an installation put under a
# root directory (a DESTDIR, or a package unpacked).
#   check_installed ROOT PREFIX [EXTRA-FILE...]
# PREFIX is the installation prefix (/usr, /usr/local); the program, its
# compressed manual page, its bash completion (which must offer the commands
# to bash-completion) and the copyright file must be there, made from
# this source tree's LICENSE, and nothing else but the extra files named
# (relative to ROOT). Prints what is wrong and returns 1, or returns 0.

check_installed() {
    local root=$1 prefix=${2#/}
    shift 2
    local source_dir
    source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    local bin=$prefix/bin/zolkcfge
    local manual=$prefix/share/man/man1/zolkcfge.1.gz
    local copyright=$prefix/share/doc/zolkcfge/copyright
    local completion=$prefix/share/bash-completion/completions/zolkcfge
    local fail=0

    if [[ ! -x $root/$bin ]]; then
        echo "$bin is missing or not executable"
        fail=1
    elif ! "$root/$bin" --version | grep -q '^ZOLK CONFIGURE'; then
        echo "$bin --version does not answer"
        fail=1
    fi
    if ! gzip -t "$root/$manual" 2>/dev/null || ! zcat "$root/$manual" | grep -q '^\.SH NAME'; then
        echo "$manual is missing or is not the manual page"
        fail=1
    fi
    check_copyright "$root/$copyright" "$source_dir/LICENSE" || fail=1
    check_completion "$root/$completion" || fail=1

    local unexpected expected=("$bin" "$manual" "$completion" "$copyright" "$@")
    unexpected=$(cd "$root" && find . -type f -printf '%P\n' | grep -vxF -f <(printf '%s\n' "${expected[@]}")) || true
    if [[ -n $unexpected ]]; then
        echo "installed files that do not belong there:"
        echo "$unexpected"
        fail=1
    fi
    return $fail
}

# The copyright file in Debian's machine-readable format holds LICENSE:
# its holder in the Copyright field and its terms, line for line, in the
# License field (each line indented by a space, an empty line a lone dot).
check_copyright() {
    local copyright=$1 licence=$2
    if [[ ! -f $copyright ]]; then
        echo "no copyright file: $copyright"
        return 1
    fi
    local holder terms
    holder=$(sed -n 's/^Copyright (c) //p' "$licence")
    terms=$(sed -n '/^Permission is hereby granted/,$p' "$licence")
    if ! head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'; then
        echo "the copyright file does not name its format"
        return 1
    fi
    if ! grep -qxF "Copyright: $holder" "$copyright"; then
        echo "the copyright file does not give LICENSE's holder '$holder'"
        return 1
    fi
    if [[ "$(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ \.$//; s/^ //')" != "$terms" ]]; then
        echo "the licence in the copyright file is not LICENSE's:"
        diff <(echo "$terms") <(sed -n '/^License: Expat$/,$p' "$copyright" | tail -n +2 | sed 's/^ \.$//; s/^ //')
        return 1
    fi
}

# What bash offers after "zolkcfge " and after "zolkcfge players ", through
# bash-completion and the completion file as bash-completion loads it.
completion_offers() {
    local file=$1
    shift
    bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        shift
        COMP_WORDS=("$@")
        COMP_CWORD=$(($# - 1))
        COMP_LINE="$*"
        COMP_POINT=${#COMP_LINE}
        _zolkcfge zolkcfge "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
    ' completion "$file" "$@"
}

check_completion() {
    local file=$1 offered
    if [[ ! -f $file ]]; then
        echo "no bash completion: $file"
        return 1
    fi
    if [[ ! -f /usr/share/bash-completion/bash_completion ]]; then
        echo "bash-completion is not installed here: the completion is not tried"
        return 0
    fi
    offered=$(completion_offers "$file" zolkcfge '')
    local command
    for command in install config uninstall reinstall fourth players check; do
        if [[ " $offered " != *" $command "* ]]; then
            echo "the completion does not offer $command after zolkcfge, only: $offered"
            return 1
        fi
    done
    offered=$(completion_offers "$file" zolkcfge -C /tmp players '')
    if [[ $offered != "delete list show " ]]; then
        echo "the completion offers '$offered' after zolkcfge -C /tmp players"
        return 1
    fi
}
