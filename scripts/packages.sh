# Sourced by the scripts: installs the Debian packages that a step needs and
# that the machine lacks, as root or through sudo.

ensure_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "No dpkg here: make sure these are installed: $*" >&2
        return 0
    fi
    local pkg
    local -a missing=() as_root=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    ((${#missing[@]} > 0)) || return 0
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building zolkcfge takes; the tests take tmux besides.
BUILD_PACKAGES=(cmake ninja-build g++ libncurses-dev libgtest-dev)
