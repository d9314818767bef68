# A stop while a change waits for the operator's yes (the removal from the
# host's list, the removal of a fourth-party entry) leaves every file as it
# was and takes the side copy that the change made with it, so that no node
# waits on a stale lock; the terminal is handed back as it was. A side copy
# that another holder took over meanwhile (removed and made anew, on the same
# inode number where the file system gives it again) is theirs, and stays.
source "$(dirname "$0")/tmux_harness.sh"

HOST=$WORK/tarq
host_list() {
    printf 'C:\\OTHER\\OTHER.EXE *\r\nOther module\r\n'
    printf '%sZOLK.EXE *\r\n`1Zolk\r\n' "$(dos_dir "$MODULE")"
}
fourth_list() { printf 'C:\\IGM\\ONE.DAT\r\n`2One\r\n//a comment\r\n'; }

# Lays out the board, runs zolkcfge, opens the change's question and stops
# the program there; with "taken_over", after a node took the side copy over.
check_stop() {
    local how=$1 change=$2 taken_over=${3:-} side
    start_shell xterm-256color 80 25
    rm -rf "$MODULE" "$HOST"
    mkdir -p "$MODULE" "$HOST"
    write_config "$MODULE/ZOLKVALS.CFG" "$(dos_dir "$HOST")" "$(dos_dir "$MODULE")"
    host_list >"$HOST/3RDPARTY.DAT"
    fourth_list >"$MODULE/4THPARTY.DAT"
    run_from_script
    wait_until "the main menu" menu_shown
    case $change in
    host_removal)
        side=$HOST/3RDPARTY.DAX
        keys U
        wait_until "the choice of the host list" screen_has "(U)ninstall, (R)einstall, or (C)ancel?"
        keys U
        wait_until "the removal's question" screen_has "Are you sure you want to take zolk out of tarq?"
        ;;
    fourth_removal)
        side=$MODULE/4THPARTY.DAX
        keys A
        wait_until "the fourth-party editor" screen_has "Please make a selection"
        keys 1
        wait_until "the removal's question" screen_has "Are you sure you want to do REMOVE this one?"
        ;;
    esac
    expect "the side copy made before the question" test -f "$side"
    if [[ -n $taken_over ]]; then
        rm "$side"
        printf 'node7\r\n' >"$side"
    fi
    stop_zolkcfge "$how"
    wait_until "zolkcfge to end by the $how" test -s "$WORK/stty.after"
    expect "exit status ${STOP_STATUS[$how]} after the $how, not $(exit_status)" exit_status_is "${STOP_STATUS[$how]}"
    if [[ -n $taken_over ]]; then
        expect "the node's lock left by the $how at the $change" cmp -s "$side" <(printf 'node7\r\n')
        rm "$side"
    else
        expect "no side copy left by the $how at the $change" [ -z "$(file_named "$(dirname "$side")" "$(basename "$side")")" ]
    fi
    expect "3RDPARTY.DAT as it was after the $how at the $change" cmp -s "$HOST/3RDPARTY.DAT" <(host_list)
    expect "4THPARTY.DAT as it was after the $how at the $change" cmp -s "$MODULE/4THPARTY.DAT" <(fourth_list)
    expect "no other file left in the host directory" [ "$(ls "$HOST")" == 3RDPARTY.DAT ]
    expect "the terminal modes as before after the $how" terminal_modes_restored
    expect "the cursor shown after the $how" cursor_visible
}

for how in ctrl_c ctrl_backslash sigterm sighup; do
    check_stop "$how" host_removal
    check_stop "$how" fourth_removal
done
check_stop sighup host_removal taken_over
check_stop sighup fourth_removal taken_over
echo "PASS"
