# A board as it runs for real, driven in an 80x25 terminal: the sysop is an
# ordinary user in the game's group; the board's files belong to the game's
# account with mode 664; ZOLKPPL.DAT is a link into another directory and
# 3RDPARTY.DAT has a second name there; other modules' entries hold a Ctrl-Z
# byte, a lone carriage return and lines that end in a line feed alone. The
# sysop installs (which adds the module to the host list), removes the
# module, saves the configuration, adds and removes a fourth-party entry and
# deletes a player. Every file keeps its owner, group, mode, links and inode
# or link target, and holds exactly what the changes make of it.
source "$(dirname "$0")/tmux_harness.sh"

GAME=zkgm$$
SYSOP=zkop$$
for tool in useradd userdel setpriv python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 0; }
done
((EUID == 0)) || { echo "SKIP: making users takes root"; exit 0; }
remove_users() {
    userdel "$SYSOP" 2>/dev/null || true
    userdel "$GAME" 2>/dev/null || true
    groupdel "$SYSOP" 2>/dev/null || true
    groupdel "$GAME" 2>/dev/null || true
    cleanup
}
trap remove_users EXIT
useradd -M -U -s /bin/sh "$GAME"
useradd -M -U -s /bin/sh -G "$GAME" "$SYSOP"

HOST=$WORK/tarq
SHARED=$WORK/shared
mkdir -p "$MODULE" "$HOST" "$SHARED" "$WORK/bin"
chmod 755 "$WORK"
cp "$ZOLKCFGE" "$WORK/bin/zolkcfge"
chmod 755 "$WORK/bin" "$WORK/bin/zolkcfge"
ZOLKCFGE=$WORK/bin/zolkcfge
host_dos=$(dos_dir "$HOST")
module_dos=$(dos_dir "$MODULE")

write_config "$MODULE/ZOLKVALS.CFG" "$host_dos" "$module_dos"
# Other modules' entries with bytes that text reading would take apart.
printf 'C:\\DOORS\\A\\A.EXE *\r\n`2Arrow \x1a title\r\nC:\\DOORS\\B\\B.EXE *\n`3Lone\rreturn\nC:\\DOORS\\C\\C.EXE *\r\n`4Last\r\n\x1a' \
    >"$HOST/3RDPARTY.DAT"
ln "$HOST/3RDPARTY.DAT" "$SHARED/3RDPARTY.TWO"
printf '//This is the 4th party dat listing file...\r\n//c:\\tz\\testtxt.dat\r\n' >"$MODULE/4THPARTY.DAT"
printf 'script\r\n' >"$MODULE/MYTXT.DAT"
python3 - "$SHARED/zolkppl.dat" "$HOST/player.dat" <<'PY'
import struct, sys
def module_player(name, exp):
    return struct.pack("<h50s13hhbb6d", len(name), name.encode(), *([0] * 13), 1997, 14, 3,
                       exp, 100.0, 2000.0, 30.0, 20.0, 4.0)
def host_player(name, nick):
    return struct.pack("<B20sB50s", len(nick), nick.encode(), len(name), name.encode()) + bytes(236 - 72)
names = ["Ann", "Bob", "Cid"]
open(sys.argv[1], "wb").write(b"".join(module_player(n, 100.0 * i) for i, n in enumerate(names)))
open(sys.argv[2], "wb").write(b"".join(host_player(n, n + "ie") for n in names))
PY
ln -s "$SHARED/zolkppl.dat" "$MODULE/ZOLKPPL.DAT"
for dir in "$MODULE" "$HOST" "$SHARED"; do
    chown -h "$GAME:$GAME" "$dir" "$dir"/*
    chmod 775 "$dir"
    find "$dir" -maxdepth 1 -type f -exec chmod 664 {} +
done
cp "$HOST/3RDPARTY.DAT" "$WORK/list.before"
cp "$MODULE/4THPARTY.DAT" "$WORK/fourth.before"
cp "$SHARED/zolkppl.dat" "$WORK/players.before"

# What a file is to the board: owner, group, mode, links and inode.
standing() { stat -c '%U:%G %a %h %i' "$1"; }
cfg_was=$(standing "$MODULE/ZOLKVALS.CFG")
list_was=$(standing "$HOST/3RDPARTY.DAT")
fourth_was=$(standing "$MODULE/4THPARTY.DAT")
players_was=$(standing "$SHARED/zolkppl.dat")
link_was=$(readlink "$MODULE/ZOLKPPL.DAT")

start_shell tmux-256color 80 25
type_line "cd '$MODULE' && stty -g >'$WORK/stty.before' && setpriv --reuid=$SYSOP --regid=$SYSOP --init-groups '$ZOLKCFGE'; echo \$? >'$WORK/status'; stty -g >'$WORK/stty.after'"
wait_until "the main menu" menu_shown

# The installer over the configuration, and the add to the host list.
keys I
wait_until "the question whether to replace the configuration" screen_says "Create/replace the configs file now?"
keys Enter
wait_until "the request for the host's directory" screen_says "Please enter the full path of tarq!"
type_line "$host_dos"
wait_until "the confirmation" screen_says "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
keys Y
wait_until "the configuration written" screen_says "has now been created!"
wait_until "the question whether to add" screen_says "Add to tarq's 3rdparty.dat now?"
keys Enter
wait_until "the add done" eval 'screen_says "Done!" && screen_says "<MORE>"'
entry=$(printf '%sZOLK.EXE *\r\n`1T`9a`3r`%%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs\r\nx' "$(dos_current_dir "$MODULE")")
entry=${entry%x}
{ printf "%s" "$entry"; cat "$WORK/list.before"; } >"$WORK/list.added"
expect "the module's entry on top of the old bytes: $(od -c "$HOST/3RDPARTY.DAT" | head -5)" cmp -s "$HOST/3RDPARTY.DAT" "$WORK/list.added"
keys Space
wait_until "the main menu after the installer" menu_shown

# The module out of the host list again.
keys U
wait_until "the choice" screen_says "(U/R/C):"
keys U
wait_until "the question" screen_says "Are you sure you want to take zolk out of tarq?"
keys Y
wait_until "the removal done" eval 'screen_says "Done!" && screen_says "<MORE>"'
keys Space
wait_until "the main menu after the removal" menu_shown

# The configuration saved with Kill Credits on.
keys C
wait_until "the configuration screen" screen_says "(E)"
keys E
wait_until "the Kill Credits question" screen_says "(Y/N)"
keys y
keys Q
wait_until "the main menu after the configuration" menu_shown

# A fourth-party entry in, and out again.
keys A
wait_until "the fourth-party editor" screen_says "Fourth Party Editor!"
keys I
wait_until "the request for the script file" screen_says "Please enter the full path and name of the IGM..."
type_line "${module_dos}MYTXT.DAT"
wait_until "the confirmation" screen_says "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
keys Y
wait_until "the request for the name" screen_says "Now enter the name to place in menu"
type_line '`9My IGM'
wait_until "the add done" eval 'screen_says "Done!" && screen_says "<MORE>"'
keys Space
wait_until "the entry listed" screen_says "(1) My IGM"
keys 1
wait_until "the removal question" screen_says "Are you sure you want to do REMOVE this one?"
keys Y
wait_until "the removal done" eval 'screen_says "Done!" && screen_says "<MORE>"'
keys Space
wait_until "the editor again" screen_says "Fourth Party Editor!"
keys R
wait_until "the main menu after the fourth-party editor" menu_shown

# Bob deleted in the player editor.
keys Z
wait_until "the player editor on Ann" screen_says "Annie"
keys "]"
wait_until "Bob on the screen" screen_says "Bobie"
keys X
wait_until "the delete question" screen_says "DELETE: Bob?"
keys Y
wait_until "Bob gone" eval '! screen_says "Bobie"'
keys Q
wait_until "the main menu after the player editor" menu_shown
keys Q
wait_until "zolkcfge to end" program_ended
expect "exit status 0, not $(exit_status)" exit_status_is 0

expect "ZOLKVALS.CFG stands as it did: $(standing "$MODULE/ZOLKVALS.CFG")" \
    eval '[[ "$(standing "$MODULE/ZOLKVALS.CFG")" == "$cfg_was" ]]'
expect "the configuration names both directories" eval \
    '[[ "$(text_at "$MODULE/ZOLKVALS.CFG" 259 80)" == "$host_dos" && "$(text_at "$MODULE/ZOLKVALS.CFG" 339 80)" == "$(dos_current_dir "$MODULE")" ]]'
expect "Kill Credits saved" eval '[[ $(byte_at "$MODULE/ZOLKVALS.CFG" 863) == 1 ]]'
expect "3RDPARTY.DAT stands as it did: $(standing "$HOST/3RDPARTY.DAT")" \
    eval '[[ "$(standing "$HOST/3RDPARTY.DAT")" == "$list_was" ]]'
expect "3RDPARTY.DAT holds its old bytes" cmp -s "$HOST/3RDPARTY.DAT" "$WORK/list.before"
expect "its second name holds them too" cmp -s "$SHARED/3RDPARTY.TWO" "$WORK/list.before"
expect "4THPARTY.DAT stands as it did: $(standing "$MODULE/4THPARTY.DAT")" \
    eval '[[ "$(standing "$MODULE/4THPARTY.DAT")" == "$fourth_was" ]]'
expect "4THPARTY.DAT holds its old bytes" cmp -s "$MODULE/4THPARTY.DAT" "$WORK/fourth.before"
expect "ZOLKPPL.DAT is still the link" eval '[[ -L "$MODULE/ZOLKPPL.DAT" && "$(readlink "$MODULE/ZOLKPPL.DAT")" == "$link_was" ]]'
expect "the players' file stands as it did: $(standing "$SHARED/zolkppl.dat")" \
    eval '[[ "$(standing "$SHARED/zolkppl.dat")" == "$players_was" ]]'
expect "Ann and Cid are left" cmp -s "$SHARED/zolkppl.dat" \
    <(head -c 130 "$WORK/players.before"; tail -c 130 "$WORK/players.before")
expect "nothing left beside the files: $(ls -A "$MODULE" "$HOST" "$SHARED" | tr '\n' ' ')" eval \
    '[[ "$(ls -A "$MODULE" "$HOST" "$SHARED" | grep -icE "\.dax$|zolknew|zolkold")" == 0 ]]'
echo "PASS"
