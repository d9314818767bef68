# Sourced by the tests that run the project's own commands as a newcomer
# would, in a clone of their own:
#   copy_source DEST
# copies this source tree to DEST as a fresh clone has it: without the build
# directories and git's own files.
copy_source() {
    local source_dir
    source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    mkdir -p "$1"
    tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$1" -xf -
}
