# The README's worked example of a board under a DOS emulator, its commands
# run as written, with /srv/bbs moved into a directory of the test: under
# DOSBox's drive table (--drive) and under dosemu2's (ZOLKCFGE_DRIVES), the
# installer, answered as the README says, stores the directories and puts
# the command line into Tarq's list that the README says it does, each on
# the emulator's own drive letter.
source "$(dirname "$0")/tmux_harness.sh"

README=$(dirname "$0")/../../README.md
SRV=$WORK/srv/bbs
BOARD=$SRV/c
TARQ=$BOARD/DOORS/TARQ
ZOLK=$BOARD/DOORS/ZOLK

# The shell block after a line of the README, its zolkcfge the one tested
# and /srv/bbs the test's.
readme_block() {
    awk -v line="$1" '$0 == line { inside = 1; next }
                      inside && /^```/ { if (block) exit; block = 1; next }
                      inside && block' "$README" |
        sed -e "s|/srv/bbs|$SRV|g" -e "s|^zolkcfge |'$ZOLKCFGE' |"
}
readme_says() { tr -s '\n' ' ' <"$README" | grep -qF -- "$1" || fail "the README does not say $1"; }

# The configuration's directory fields, as the installer stored them.
stored_dirs() {
    python3 - "$ZOLK/ZOLKVALS.CFG" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
print(" ".join(data[o:o + 80].split(b"\0")[0].decode("latin-1") for o in (259, 339)))
EOF
}

# Installs Zolk on a fresh board through the README's commands for one
# emulator, typing Tarq's directory as the README says that emulator shows
# it; checks what the installer stored.
install_under() {
    local emulator=$1 told=$2 letter=$3
    rm -rf "$SRV"
    mkdir -p "$TARQ" "$ZOLK"
    printf '%s\r\n' 'C:\DOORS\OTHER\OTHER.EXE *' '`2Other IGM' >"$TARQ/3RDPARTY.DAT"
    local commands
    commands=$(readme_block "$told")
    [[ -n $commands ]] || fail "the README has no commands after '$told'"

    start_shell tmux-256color 80 25
    local line
    while IFS= read -r line; do type_line "$line"; done < <(sed '$d' <<<"$commands")
    type_line "$(tail -n 1 <<<"$commands"); echo \$? >'$WORK/status'"
    wait_until "$emulator: the installer's question" screen_says "Create/replace the configs file now? (Y/N) [Y]:"
    keys Enter
    wait_until "$emulator: the request for Tarq's directory" screen_says "Please enter the full path of tarq!"
    readme_says "\`$letter:\\DOORS\\TARQ\\\` under $emulator"
    type_line "$letter:\\DOORS\\TARQ\\"
    wait_until "$emulator: the confirmation" screen_says "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
    expect "$emulator: no warning about Tarq's directory" eval '! screen_says "ERROR"'
    keys Y
    wait_until "$emulator: the question whether to add Zolk" screen_says "Add to tarq's 3rdparty.dat now? (Y/N) [Y]:"
    keys Enter
    wait_until "$emulator: the add done" screen_says "Done!"
    keys Space
    wait_until "$emulator: the main menu" menu_shown
    keys q
    wait_until "$emulator: zolkcfge to end" eval '[[ -s $WORK/status ]]'
    expect "$emulator: exit status 0, not $(cat "$WORK/status")" test "$(cat "$WORK/status")" = 0

    expect "$emulator: Tarq's and Zolk's directories on $letter:, not '$(stored_dirs)'" \
        test "$(stored_dirs)" == "$letter:\\DOORS\\TARQ\\ $letter:\\DOORS\\ZOLK\\"
    expect "$emulator: Zolk's entry on top of Tarq's list, as the nodes look for it" \
        eval '[[ "$(head -n 1 "$TARQ/3RDPARTY.DAT")" == "$letter:\\DOORS\\ZOLK\\ZOLK.EXE *"$'\''\r'\'' ]]'
    rm -f "$WORK/status"
}

readme_says 'The installer stores Zolk'\''s directory as `C:\DOORS\ZOLK\`'
readme_says '`C:\DOORS\ZOLK\ZOLK.EXE *`'
install_under DOSBox 'and `zolkcfge` is told the same:' C
install_under dosemu2 'and `zolkcfge` is told the same, here in the environment for every run:' D
echo "PASS"
