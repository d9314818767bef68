#!/usr/bin/env bash
# A first run in an empty module directory, as an operator meets it in an
# 80x25 terminal: the installer comes up, takes the host game's directory,
# writes ZOLKVALS.CFG, and the main menu follows; Q ends with status 0.
set -euo pipefail

bin=$(realpath "$1")
work=$(realpath "$(mktemp -d)")
module=$work/zolk
host=$work/tarq
mkdir -p "$module" "$host"
printf 'C:\\OTHER\\OTHER.EXE *\r\n`2Other IGM\r\n' >"$host/3RDPARTY.DAT"

tm() { tmux -L "zolk-$$" -f /dev/null "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    tm capture-pane -p -t e2e >&2 || true
    exit 1
}

# Waits up to about 10 seconds for a text to show on the screen.
wait_for() {
    for _ in $(seq 100); do
        if tm capture-pane -p -t e2e | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    fail "never showed: $1"
}

# The DOS form of a directory, as the operator types it: C:\x\y\
dos_dir() { printf 'C:%s\\' "${1//\//\\}"; }

# The session starts with an idle pane so that the status line is gone and
# the pane is exactly 80x25 before the program sees the terminal.
tm new-session -d -s e2e -x 80 -y 25 'sleep 600'
tm set-option -g status off
tm set-option -g window-size manual
tm resize-window -t e2e -x 80 -y 25
size=$(tm display-message -p -t e2e '#{pane_width}x#{pane_height}')
[ "$size" = 80x25 ] || fail "the pane is $size, not 80x25"
tm respawn-pane -k -t e2e "cd '$module' && '$bin'; echo \$? > '$module/status'; sleep 600"

wait_for "Welcome to the installer..."
wait_for "Tarq zolk config file not found...if this is the"
wait_for "Create/replace the configs file now? (Y/N) [Y]:"
tm send-keys -t e2e Enter

wait_for "-=-=-=-=-INSTALLING TARQ ZOLK-=-=-=-=-"
wait_for 'i.e - c:\doors\tarq\     :'
host_dos=$(dos_dir "$host")
tm send-keys -t e2e -l "$host_dos"
tm send-keys -t e2e Enter
wait_for "You entered: $host_dos"
wait_for "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
tm send-keys -t e2e -l Y

wait_for "The file: zolkvals.cfg has now been created!"
wait_for "Add to tarq's 3rdparty.dat now? (Y/N) [Y]:"
tm send-keys -t e2e -l n

wait_for "ZOLK CONFIGURE 1.17!"
wait_for "(Q)uit the program"

config=$module/ZOLKVALS.CFG
[ -f "$config" ] || fail "no ZOLKVALS.CFG in the module directory"
python3 - "$config" "$host_dos" "$(dos_dir "$module")" <<'EOF' || fail "ZOLKVALS.CFG does not hold the new record"
import sys

data = open(sys.argv[1], "rb").read()
def text(offset):
    return data[offset:offset + 80].split(b"\0")[0].decode("latin-1")
problems = []
if len(data) != 1112:
    problems.append(f"size {len(data)}")
if text(259) != sys.argv[2]:
    problems.append(f"tarqsdir {text(259)!r}, expected {sys.argv[2]!r}")
if text(339) != sys.argv[3]:
    problems.append(f"zolksdir {text(339)!r}, expected {sys.argv[3]!r}")
if data[859:860] != b"\1" or data[861:862] != b"\0" or data[0:2] != b"\x14\0":
    problems.append("disableLoad, useDropFile or rate not as for a new record")
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
EOF
cmp -s "$host/3RDPARTY.DAT" <(printf 'C:\\OTHER\\OTHER.EXE *\r\n`2Other IGM\r\n') \
    || fail "the host's 3RDPARTY.DAT changed though the add was declined"

tm send-keys -t e2e -l Q
for _ in $(seq 100); do
    [ -s "$module/status" ] && break
    sleep 0.1
done
[ -s "$module/status" ] || fail "the program did not end after Q"
status=$(cat "$module/status")
[ "$status" = 0 ] || fail "exit status $status after Q"
echo "install_test: passed"
