# Installs the Debian packages that a step needs and that the machine lacks.
# The scripts source it; run on its own it installs the packages it is given:
#   bash scripts/packages.sh cmake ninja-build g++ libncurses-dev
#
# This is the one way the scripts ask for root: as root they run apt-get
# themselves, otherwise through sudo, which asks for a password when it
# needs one.

# Runs a command as root.
as_root() {
    if ((EUID == 0)); then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "This needs root, and there is no sudo: run it as root: $*" >&2
        return 1
    fi
}

ensure_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "No dpkg here: make sure these are installed: $*" >&2
        return 0
    fi
    local pkg log
    local -a missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    ((${#missing[@]} > 0)) || return 0
    echo "Installing ${missing[*]}"
    # apt's progress goes to a log, shown only when the installation fails.
    log=$(mktemp)
    if as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q >"$log" 2>&1 &&
        as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null >>"$log" 2>&1; then
        rm -f "$log"
        return 0
    fi
    cat "$log" >&2
    rm -f "$log"
    echo "Could not install ${missing[*]}" >&2
    return 1
}

# What building zolkcfge takes.
BUILD_PACKAGES=(cmake ninja-build g++ libncurses-dev libcli11-dev nlohmann-json3-dev)
# What the tests take besides: GoogleTest, tmux and python3 for the
# end-to-end tests, groff for the manual page, the tools with which the
# tests make users (useradd, from passwd) and run programs as them (setpriv,
# from util-linux), and DOSBox and nasm for the DOS node's tests. The tests
# of boards on a network share start an SSH server and an SMB server of their
# own on the loopback address, and mount them through FUSE with sshfs and
# smbnetfs.
TEST_PACKAGES=(libgtest-dev tmux python3 groff-base passwd util-linux dosbox nasm
    openssh-server openssh-client sshfs fuse3 samba smbnetfs)
# What building the Debian package takes: dpkg-shlibdeps finds the run-time
# libraries, which it asks file about; lintian checks the package.
PACKAGE_PACKAGES=(dpkg-dev file)
LINTIAN_PACKAGES=(lintian)

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -euo pipefail
    if (($# == 0)); then
        echo "usage: bash scripts/packages.sh PACKAGE..." >&2
        exit 2
    fi
    ensure_packages "$@"
fi
