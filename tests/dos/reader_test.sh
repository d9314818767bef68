# What a DOS program of the board sees after each change that the screens
# make. The board's games run under a DOS emulator whose drive C: is the
# board's directory; zolkcfge is given that drive. After the installation,
# the removal from the host's list and the reinstall, two fourth-party adds
# and a removal, a player's edit and another's delete, and the configuration
# saved, a DOS program of our own (zrview.asm) runs in DOSBox from the
# module's directory and reports what it finds there through DOS's own
# calls: the configuration record, the host's list (and whether the program
# that Zolk's command line names opens), the fourth-party list paired as the
# game pairs it, and both player files record by record. Its report must
# equal the Linux side's reading of the same files (board_view.py), and the
# facts in it must be what the screen showed.
source "$(dirname "$0")/../e2e/tmux_harness.sh"
source "$(dirname "$0")/dos_harness.sh"

BOARD=$WORK/board
ZOLK=$BOARD/DOORS/ZOLK
# The host's directory and files are in small letters on disk, as a board
# made on Linux often has them; DOS finds them whatever their case.
TARQ=$BOARD/DOORS/tarq
MODULE_DOS='C:\DOORS\ZOLK\'
TITLE='`1T`9a`3r`%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs'
DOS_VIEW=$WORK/dos.view
LINUX_VIEW=$WORK/linux.view

mkdir -p "$ZOLK" "$TARQ"
printf '%s\r\n' 'C:\OTHER\OTHER.EXE *' '`2Other IGM' >"$TARQ/3rdparty.dat"
python3 - "$ZOLK" "$TARQ" <<'PY'
import struct, sys
module, host = sys.argv[1], sys.argv[2]
def module_player(name, exp):
    return struct.pack("<h50s13hhbb6d", len(name), name.encode(), *([0] * 13), 1997, 14, 3,
                       exp, 100.0, 2000.0, 30.0, 20.0, 4.0)
def host_player(name, nick):
    return struct.pack("<B20sB50s", len(nick), nick.encode(), len(name), name.encode()) + bytes(236 - 72)
players = [("Ann", "Annie"), ("Bob", "Bobby"), ("Cy", "Cyclone")]
open(module + "/zolkppl.dat", "wb").write(b"".join(module_player(n, 100.0 * k) for k, (n, _) in enumerate(players)))
open(host + "/player.dat", "wb").write(b"".join(host_player(n, nick) for n, nick in players))
PY
# The module's game program, which the host's list names, and two script
# files for the fourth-party list.
printf 'MZ' >"$ZOLK/ZOLK.EXE"
printf 'script\r\n' >"$ZOLK/MYTXT.DAT"
printf 'script\r\n' >"$ZOLK/SECOND.DAT"

# The DOS reader's report and the Linux side's, which must be equal.
views_agree() {
    board_views "$BOARD" "$ZOLK" "$MODULE_DOS" "$DOS_VIEW" "$LINUX_VIEW"
    cmp -s "$DOS_VIEW" "$LINUX_VIEW" ||
        fail "after $1 DOS and Linux read the board differently:$(printf '\n'; diff "$DOS_VIEW" "$LINUX_VIEW")"
}
# The value of a fact of the DOS report ("TARQSDIR ..." gives the rest).
dos_fact() { sed -n "s/^$1 //p" "$DOS_VIEW"; }
dos_lines() { grep "^$1 " "$DOS_VIEW" | cut -d' ' -f2-; }
dos_says() {
    local what=$1 key=$2 want=$3 got
    got=$(dos_lines "$key")
    [[ $got == "$want" ]] || fail "$what: DOS reads $key as:$(printf '\n%s\nnot\n%s' "$got" "$want")"
}

start_shell tmux-256color 80 25
type_line "cd '$ZOLK' && '$ZOLKCFGE' --drive 'C:=$BOARD'; echo \$? >'$WORK/status'; stty -g >'$WORK/stty.after'"

# --- the installation ---------------------------------------------------------
wait_until "the question whether to create the configuration" row_is 10 "Create/replace the configs file now? (Y/N) [Y]:"
keys Enter
wait_until "the request for the host's directory" row_is 15 "i.e - c:\doors\tarq\     :"
type_line 'C:\DOORS\TARQ\'
wait_until "the directory shown back" eval 'row "16" | grep -q "^You entered: "'
entered=$(text_from 16 14)
wait_until "the confirmation" row_is 17 "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
keys Y
wait_until "the question whether to add the module" row_is 20 "Add to tarq's 3rdparty.dat now? (Y/N) [Y]:"
keys Enter
wait_until "the add done and the pause" eval 'row_is 24 "Done!" && row_is 25 "<MORE>"'
views_agree "the installation"
dos_says "the host's directory as the installer showed it" TARQSDIR "$entered"
module_dir=$(dos_fact ZOLKSDIR)
[[ $module_dir == [Cc]:\\* ]] || fail "the module's directory is no path on drive C: for DOS: $module_dir"
dos_says "the installed host list" HOST "$(printf '%s\n' "${module_dir}ZOLK.EXE *" "$TITLE" 'C:\OTHER\OTHER.EXE *' '`2Other IGM')"
dos_says "the program of Zolk's command line" PROGRAM "${module_dir}ZOLK.EXE OPENED"
dos_says "the new record's switches" FLAGS "1 0 0 0"
keys Space
wait_until "the main menu" menu_shown

# --- removal from the host's list, and the reinstall ------------------------
keys U
wait_until "the choice" row_is 5 "  Select (U)ninstall, (R)einstall, or (C)ancel? (U/R/C):"
keys U
wait_until "the removal question" row_is 7 "Are you sure you want to take zolk out of tarq?(Y/N) [N]:"
keys Y
wait_until "the removal done" eval 'row_is 8 "Done!" && row_is 9 "<MORE>"'
views_agree "the removal"
dos_says "the host list without Zolk" HOST "$(printf '%s\n' 'C:\OTHER\OTHER.EXE *' '`2Other IGM')"
dos_says "no Zolk program named after the removal" PROGRAM 'C:\OTHER\OTHER.EXE MISSING'
keys Space
wait_until "the main menu after the removal" menu_shown
keys U
wait_until "the choice again" row_is 5 "  Select (U)ninstall, (R)einstall, or (C)ancel? (U/R/C):"
keys R
wait_until "the reinstall done" eval 'row_is 8 "Done!" && row_is 9 "<MORE>"'
views_agree "the reinstall"
dos_says "the reinstalled host list" HOST "$(printf '%s\n' "${module_dir}ZOLK.EXE *" "$TITLE" 'C:\OTHER\OTHER.EXE *' '`2Other IGM')"
dos_says "the program of Zolk's command line after the reinstall" PROGRAM "${module_dir}ZOLK.EXE OPENED"
keys Space
wait_until "the main menu after the reinstall" menu_shown

# --- the fourth-party list: two adds and a removal ----------------------------
keys A
wait_until "the fourth-party editor" row_is 2 "                   Fourth Party Editor!"
add_script() {
    local path=$1 name=$2
    keys I
    wait_until "the request for the script file ($path)" row_is 4 'i.e - C:\MYIGM\MYTXT.DAT     :'
    type_line "$path"
    wait_until "the file shown back ($path)" row_is 6 "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
    keys Y
    wait_until "the request for the menu name ($path)" row_is 7 "Now enter the name to place in menu...using tarq color codes."
    type_line "$name"
    wait_until "the add done ($path)" eval 'screen_has "Done!" && screen_has "<MORE>"'
    views_agree "the fourth-party add of $path"
    keys Space
    wait_until "the editor again ($path)" screen_has "(I)nstall a 4th party IGM file..."
}
# The listed entries as the screen shows them: "name" a line, in order.
listed() { screen_text | sed -n 's/^  (\([1-9]\)) \(.*\)$/\2/p' | sed 's/ *$//'; }
# The DOS report's entries, by name without colour codes, and by path.
dos_names() { dos_lines FOURTH | sed 's/^[^|]*|//; s/`.//g'; }
dos_paths() { dos_lines FOURTH | sed 's/|.*$//'; }
add_script "${module_dir}MYTXT.DAT" '`9My IGM'
add_script "${module_dir}SECOND.DAT" '`2Second one'
wait_until "both entries listed" eval '[[ "$(listed | wc -l)" == 2 ]]'
[[ "$(listed)" == "$(dos_names)" ]] || fail "the editor lists$(printf '\n%s\n' "$(listed)")and DOS pairs$(printf '\n%s' "$(dos_names)")"
[[ "$(dos_paths)" == "$(printf '%s\n' "${module_dir}SECOND.DAT" "${module_dir}MYTXT.DAT")" ]] ||
    fail "DOS finds the entries' paths as: $(dos_paths)"
keys 2
wait_until "the question whether to remove entry 2" screen_has "Are you sure you want to do REMOVE this one?(Y/N) [N]:"
keys Y
wait_until "the removal done" eval 'screen_has "Done!" && screen_has "<MORE>"'
views_agree "the fourth-party removal"
keys Space
wait_until "the editor after the removal" eval '[[ "$(listed | wc -l)" == 1 ]]'
[[ "$(listed)" == "$(dos_names)" ]] || fail "after the removal the editor lists '$(listed)' and DOS pairs '$(dos_names)'"
dos_says "the entry left" FOURTH "${module_dir}SECOND.DAT|\`2Second one"
keys R
wait_until "the main menu after the fourth-party editor" menu_shown

# --- the player editor: an edit and a delete ----------------------------------
keys Z
wait_until "the player editor on Ann" eval 'cells_are 5 15 "Ann " && cells_are 6 15 "Annie "'
keys 1
wait_until "Saved Princess on" cells_are 11 25 "Yes"
keys T
wait_until "the prompt for the turns" screen_has "Turns Jousting:"
type_line 7
wait_until "the turns shown" eval '[[ "$(word_at 6 60)" == 7 ]]'
keys E
wait_until "the prompt for the experience" screen_has "Zolk Exp:"
type_line 123456
wait_until "the experience shown" eval '[[ "$(word_at 8 25)" == 123456 ]]'
keys N
wait_until "the name prompt" row_is 24 "New Name:"
keys -l "Anna "
wait_until "the new name shown" cells_are 5 15 "Anna "
# What the screen shows of her now; "]" writes it and moves on to Bob.
shown_name=$(word_at 5 15) shown_turns=$(word_at 6 60) shown_exp=$(word_at 8 25) shown_princess=$(word_at 11 25)
keys "]"
wait_until "Bob at position 1" eval 'row_is 4 "                             File Position: [1]" && cells_are 5 15 "Bob "'
views_agree "the player's edit"
# Her record as DOS reads it: name, then bytes 52-129 in hex; the turns at
# byte 74, Saved Princess at 76, the experience at 82.
record=$(dos_lines ZOLK | sed -n 's/^0 //p')
expected_bytes=$(python3 -c '
import struct, sys
turns, princess, exp = int(sys.argv[1]), sys.argv[2] == "Yes", float(sys.argv[3])
print((struct.pack("<h", turns) + struct.pack("<h", princess)).hex().upper(), struct.pack("<d", exp).hex().upper())
' "$shown_turns" "$shown_princess" "$shown_exp")
read -r turns_and_princess exp_bytes <<<"$expected_bytes"
hex=${record#* }
[[ ${record%% *} == "$shown_name" ]] || fail "DOS reads the edited player as '${record%% *}', the screen showed '$shown_name'"
[[ ${hex:44:8} == "$turns_and_princess" && ${hex:60:16} == "$exp_bytes" ]] ||
    fail "DOS reads the edited fields as ${hex:44:8} and ${hex:60:16}, the screen showed $shown_turns, $shown_princess, $shown_exp"

keys X
wait_until "the delete question" screen_has "Are you certain! DELETE: Bob? (Y/N) [N]:"
keys Y
wait_until "Cy at position 1" eval 'row_is 4 "                             File Position: [1]" && cells_are 5 15 "Cy "'
views_agree "the player's delete"
[[ "$(dos_lines ZOLK | cut -d' ' -f1-2)" == "$(printf '%s\n' "0 $shown_name" "1 $(word_at 5 15)")" ]] ||
    fail "DOS reads the players after the delete as: $(dos_lines ZOLK | cut -d' ' -f1-2 | tr '\n' ' ')"
keys Q
wait_until "the main menu after the player editor" menu_shown

# --- the configuration screen: switches changed and saved ---------------------
keys C
wait_until "the configuration screen" row_is 11 "  (Q)uit and save changes..."
[[ "$(text_from 5 30)" == "$(dos_fact TARQSDIR)" && "$(text_from 6 30)" == "$(dos_fact ZOLKSDIR)" ]] ||
    fail "the configuration screen shows the directories as '$(text_from 5 30)' and '$(text_from 6 30)'"
answer_switch() {
    local item=$1 answer=$2 row=$3 shown=$4
    keys "$item"
    wait_until "the question of item $item" screen_has "(Y/N) [N]:"
    keys "$answer"
    wait_until "item $item shown as $shown" eval "[[ \"\$(word_at $row 30)\" == $shown ]]"
}
answer_switch C N 7 No
answer_switch D Y 8 Yes
answer_switch E Y 9 Yes
flags=""
for r in 7 8 9 10; do
    if [[ "$(word_at "$r" 30)" == Yes ]]; then flags+=" 1"; else flags+=" 0"; fi
done
keys Q
wait_until "the main menu after the configuration" menu_shown
views_agree "the configuration's save"
dos_says "the switches as the screen showed them" FLAGS "${flags# }"

keys Q
wait_until "zolkcfge to end" program_ended
expect "exit status 0 after Q, not $(exit_status)" exit_status_is 0
echo "PASS"
