# The board's games run under a DOS emulator whose drive C: is a directory
# of the sysop's: the host game in C:\DOORS\TARQ, the module in
# C:\DOORS\ZOLK, each in small letters on disk. Given that drive, by --drive,
# by ZOLKCFGE_DRIVES, or with --dir from elsewhere, the installer stores the
# directories as the emulator shows them, in capitals as DOS gives its
# current directory, and puts that command line into the host's list; U, Z, A and C then find every file through the drive. A module
# directory on no drive, or too long for the host's list, is refused with
# nothing written, and a wrong table before the screen starts.
source "$(dirname "$0")/tmux_harness.sh"

BOARD=$WORK/board
ZOLK=$BOARD/doors/zolk
TARQ=$BOARD/doors/tarq
LIST=$TARQ/3rdparty.dat
CFG=$ZOLK/ZOLKVALS.CFG
TITLE='`1T`9a`3r`%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs'

# A new board: another module's entry in the host's list, the host's player
# Ann (nick Annie) and the module's player Ann, a script file of the module.
lay_board() {
    rm -rf "$BOARD"
    mkdir -p "$ZOLK" "$TARQ"
    printf '%s\r\n' 'C:\OTHER\OTHER.EXE *' '`2Other IGM' >"$LIST"
    cp "$LIST" "$WORK/list.before"
    { printf '%s\r\n' 'C:\DOORS\ZOLK\ZOLK.EXE *' "$TITLE"; cat "$WORK/list.before"; } >"$WORK/list.added"
    python3 - "$ZOLK" "$TARQ" <<'PY'
import struct, sys
module, host = sys.argv[1], sys.argv[2]
player = struct.pack("<h50s13hhbb6d", 3, b"Ann", *([0] * 13), 1997, 14, 3, 1500.0, 100.0, 2000.0, 30.0, 20.0, 4.0)
open(module + "/zolkppl.dat", "wb").write(player)
open(host + "/player.dat", "wb").write(struct.pack("<B20sB50s", 5, b"Annie", 3, b"Ann") + bytes(236 - 72))
PY
    printf 'script\r\n' >"$ZOLK/mytxt.dat"
}

list_is() {
    cmp -s "$LIST" "$WORK/$1" || fail "3rdparty.dat is not $1; it holds:$(printf '\n'; od -c "$LIST" | head -n 12)"
}
config_screen_shows_both() {
    [[ "$(row 5)" == *' (A)....Path to tarq:       C:\DOORS\TARQ\' &&
        "$(row 6)" == '  (B)....Path to tarq zolk:  C:\DOORS\ZOLK\' ]]
}
host_files_alone() { [[ "$(ls -A "$TARQ" | tr '\n' ' ')" == "3rdparty.dat player.dat " ]]; }

# Starts zolkcfge from the shell in a directory with a command line of the
# test's; the shell writes its status and the terminal modes when it ends.
launch() {
    local dir=$1 command=$2
    type_line "cd '$dir' && stty -g >'$WORK/stty.before' && $command; echo \$? >'$WORK/status'; stty -g >'$WORK/stty.after'"
}

# The issue's whole round on a new board, zolkcfge started as given.
install_and_use() {
    local how=$1 dir=$2 command=$3
    lay_board
    start_shell tmux-256color 80 25
    launch "$dir" "$command"
    wait_until "the question whether to create the configuration ($how)" \
        row_is 10 "Create/replace the configs file now? (Y/N) [Y]:"
    keys Enter
    wait_until "the request for the host's directory ($how)" row_is 15 "i.e - c:\doors\tarq\     :"
    type_line 'C:\DOORS\TARQ\'
    wait_until "the directory shown back with no warning ($how)" row_is 16 'You entered: C:\DOORS\TARQ\'
    wait_until "the confirmation ($how)" row_is 17 "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
    keys Y
    wait_until "the question whether to add the module ($how)" row_is 20 "Add to tarq's 3rdparty.dat now? (Y/N) [Y]:"
    expect "the host's directory as typed ($how)" eval '[[ "$(text_at "$CFG" 259 80)" == "C:\DOORS\TARQ\\" ]]'
    expect "the module's directory on drive C: ($how), not $(text_at "$CFG" 339 80)" \
        eval '[[ "$(text_at "$CFG" 339 80)" == "C:\DOORS\ZOLK\\" ]]'
    keys Enter
    wait_until "the add done and the pause ($how)" eval 'row_is 24 "Done!" && row_is 25 "<MORE>"'
    list_is list.added
    expect "nothing but the host's own files in its directory ($how)" host_files_alone
    keys Space
    wait_until "the main menu ($how)" menu_shown

    keys U
    wait_until "the choice ($how)" row_is 5 "  Select (U)ninstall, (R)einstall, or (C)ancel? (U/R/C):"
    keys U
    wait_until "the removal question ($how)" row_is 7 "Are you sure you want to take zolk out of tarq?(Y/N) [N]:"
    keys Y
    wait_until "the removal done ($how)" eval 'row_is 8 "Done!" && row_is 9 "<MORE>"'
    list_is list.before
    keys Space
    wait_until "the main menu after the removal ($how)" menu_shown
    keys U
    wait_until "the choice again ($how)" row_is 5 "  Select (U)ninstall, (R)einstall, or (C)ancel? (U/R/C):"
    keys R
    wait_until "the reinstall done ($how)" eval 'row_is 8 "Done!" && row_is 9 "<MORE>"'
    list_is list.added
    expect "nothing but the host's own files in its directory after U ($how)" host_files_alone
    keys Space
    wait_until "the main menu after the reinstall ($how)" menu_shown

    # The player editor finds the host's player.dat for the nick.
    keys Z
    wait_until "the player editor ($how)" row_is 3 "                          ** PLAYER EDITOR v1.17!**"
    wait_until "the module's player ($how)" cells_are 5 15 "Ann "
    wait_until "the host's nick for her ($how)" cells_are 6 15 "Annie "
    keys Q
    wait_until "the main menu after the player editor ($how)" menu_shown

    # The fourth-party editor finds a script file on the drive.
    keys A
    wait_until "the fourth-party editor ($how)" row_is 2 "                   Fourth Party Editor!"
    keys I
    wait_until "the request for the script file ($how)" row_is 4 'i.e - C:\MYIGM\MYTXT.DAT     :'
    type_line 'C:\DOORS\ZOLK\MYTXT.DAT'
    wait_until "the file shown back with no warning ($how)" row_is 5 'You entered: C:\DOORS\ZOLK\MYTXT.DAT'
    keys C
    wait_until "the cancel's pause ($how)" screen_has "<MORE>"
    keys Space
    wait_until "the fourth-party editor again ($how)" row_is 2 "                   Fourth Party Editor!"
    keys R
    wait_until "the main menu after the fourth-party editor ($how)" menu_shown

    # The configuration screen shows the two directories and keeps them.
    cp "$CFG" "$WORK/cfg.before"
    keys C
    wait_until "the configuration screen ($how)" config_screen_shows_both
    keys Q
    wait_until "the main menu after the configuration ($how)" menu_shown
    expect "the configuration written back unchanged ($how)" cmp -s "$CFG" "$WORK/cfg.before"
    keys Q
    wait_until "zolkcfge to end ($how)" program_ended
    expect "exit status 0 after Q ($how), not $(exit_status)" exit_status_is 0
    expect "the terminal modes as before ($how)" terminal_modes_restored
}

install_and_use "--drive" "$ZOLK" "'$ZOLKCFGE' --drive 'C:=$BOARD'"
install_and_use "ZOLKCFGE_DRIVES" "$ZOLK" "ZOLKCFGE_DRIVES='D:=$TARQ;C:=$BOARD' '$ZOLKCFGE'"
# The drive's directory given with "..", a final slash and a symbolic link.
ln -s "$WORK" "$WORK/link"
install_and_use "--dir from elsewhere" "$WORK" "'$ZOLKCFGE' -C '$ZOLK' --drive 'C:=$WORK/link/board/doors/../'"

# A module directory that the emulator cannot reach, and one too long for
# the host's list: the reason, the pause, status 0, nothing written.
refused_install() {
    local why=$1 dir=$2 command=$3 reason=$4
    start_shell tmux-256color 80 25
    launch "$dir" "$command"
    wait_until "the question whether to create the configuration ($why)" \
        row_is 10 "Create/replace the configs file now? (Y/N) [Y]:"
    keys Enter
    wait_until "the refusal ($why)" eval 'row_is 13 "ERROR:  Zolk cannot be installed in this directory:" &&
        screen_says "$reason" && screen_has "Installation has been canceled!" && screen_has "<MORE>"'
    expect "the refusal in red ($why)" run_colours_are 13 1 51 4/0
    expect "the host's directory not asked for ($why)" eval '! screen_has "Please enter the full path"'
    keys Space
    wait_until "zolkcfge to end ($why)" program_ended
    expect "exit status 0 as a cancelled installation ($why), not $(exit_status)" exit_status_is 0
    expect "nothing in the module's directory ($why)" eval '[[ -z "$(ls -A "$dir")" ]]'
    list_is list.before
    expect "nothing but the host's own files in its directory ($why)" host_files_alone
}

lay_board
rm "$ZOLK"/*
refused_install "on no drive" "$ZOLK" "'$ZOLKCFGE' --drive 'D:=$TARQ'" \
    "It is on no drive of the drive table, so no DOS program can reach it!"
# C:\ and seven names of eight characters and one of two, with the final
# backslash: 69 characters.
deep=$BOARD/DDDDDDDD/DDDDDDDD/DDDDDDDD/DDDDDDDD/DDDDDDDD/DDDDDDDD/DDDDDDDD/DD
mkdir -p "$deep"
refused_install "too long" "$deep" "'$ZOLKCFGE' --drive 'C:=$BOARD'" \
    "It is 69 characters long; at most 68 fit before ZOLK.EXE * in 3RDPARTY.DAT!"

# ".." stops at the root of a drive, as on DOS: a host directory of
# C:\..\..\outside\ on a drive two directories below $WORK is C:\OUTSIDE\,
# which is not there, so U R reports that it cannot make the list and makes
# nothing at all, least of all $WORK/outside/3RDPARTY.DAT.
DRIVE=$WORK/bbs/c
mkdir -p "$DRIVE/DOORS/ZOLK" "$WORK/outside"
write_config "$DRIVE/DOORS/ZOLK/ZOLKVALS.CFG" 'C:\..\..\outside\' 'C:\DOORS\ZOLK\'
(cd "$WORK" && find . | sort) >"$WORK/everything.before"
start_shell tmux-256color 80 25
launch "$DRIVE/DOORS/ZOLK" "'$ZOLKCFGE' --drive 'C:=$DRIVE'"
wait_until "the main menu on the deep drive" menu_shown
keys U
wait_until "the choice on the deep drive" row_is 5 "  Select (U)ninstall, (R)einstall, or (C)ancel? (U/R/C):"
keys R
wait_until "the reinstall refused, with its reason" eval \
    'screen_says "ERROR: Cannot open file:" && screen_says "No such file or directory" && screen_has "<MORE>"'
expect "no Done! for a list outside the drive" eval '! screen_has "Done!"'
keys Space
wait_until "the main menu after the refused reinstall" menu_shown
keys Q
wait_until "zolkcfge to end on the deep drive" program_ended
expect "nothing made in $WORK/outside" eval '[[ -z "$(ls -A "$WORK/outside")" ]]'
expect "nothing made anywhere: $(cd "$WORK" && find . | sort | comm -13 "$WORK/everything.before" - | tr '\n' ' ')" \
    eval '[[ -z "$(cd "$WORK" && find . | sort | comm -13 "$WORK/everything.before" - | grep -v "^./stty\.\|^./status$")" ]]'

# A wrong table or directory stops the program before the screen starts:
# one line on standard error and status 2, even away from a terminal.
refused_start() {
    local why=$1 expected=$2
    shift 2
    local status=0
    (cd "$ZOLK" && "$@" </dev/null >"$WORK/out" 2>"$WORK/err") || status=$?
    expect "status 2 for $why, not $status" eval '[[ $status == 2 ]]'
    expect "one line for $why, not '$(cat "$WORK/err")'" eval '[[ "$(cat "$WORK/err")" == "$expected" ]]'
    expect "nothing on standard output for $why" eval '[[ ! -s $WORK/out ]]'
}
refused_start "a relative drive" \
    "zolkcfge: --drive 'C:=board': board is no absolute directory (it starts with /); try 'zolkcfge --help'" \
    "$ZOLKCFGE" --drive C:=board
refused_start "a letter given twice in the variable" \
    "zolkcfge: ZOLKCFGE_DRIVES 'c:=$TARQ': drive C is given twice; try 'zolkcfge --help'" \
    env "ZOLKCFGE_DRIVES=C:=$BOARD;c:=$TARQ" "$ZOLKCFGE"
refused_start "a missing module directory" \
    "zolkcfge: cannot work in $WORK/none: No such file or directory" \
    "$ZOLKCFGE" --dir "$WORK/none"
expect "nothing written by the refused starts" eval '[[ -z "$(ls -A "$ZOLK")" ]]'
echo "PASS"
