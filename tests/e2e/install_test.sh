# A first run in an empty module directory, as an operator meets it in an
# 80x25 terminal: the installer asks for the host game's directory, writes
# ZOLKVALS.CFG and puts the module's entry on top of the host's 3RDPARTY.DAT.
# The Uninstall/Reinstall screen then takes the entry out, whatever the
# letter case of its directory, and puts it back; the installer run again
# from the menu, with the add declined, leaves the host's list alone. A
# second run cancelled at the confirmation ends at once and writes nothing.
source "$(dirname "$0")/tmux_harness.sh"

HOST=$WORK/tarq
LIST=$HOST/3RDPARTY.DAT
CFG=$MODULE/ZOLKVALS.CFG
TITLE='`1T`9a`3r`%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs'
mkdir -p "$MODULE" "$HOST"
host_dos=$(dos_dir "$HOST")
zolk_dos=$(dos_current_dir "$MODULE")

# Other modules' entries, a blank line, a line longer than the pieces in
# which the list is read, and this module's command line with an argument
# behind it, which is no entry of this module: all of it stays as it is.
long_name=$(printf 'LONGNAME%.0s' {1..14})
{
    printf '%s\r\n' 'C:\OTHER\OTHER.EXE *' '`2Other IGM' ''
    printf '%s\r\n' "C:\\LONG\\$long_name\\LONG.EXE *" '`9A long one'
    printf '%s\r\n' "${zolk_dos}ZOLK.EXE * /N" '`1Not ours'
} >"$LIST"
cp "$LIST" "$WORK/list.before"
# The list with the module's entry on top.
{
    printf '%s\r\n' "${zolk_dos}ZOLK.EXE *" "$TITLE"
    cat "$WORK/list.before"
} >"$WORK/list.added"

list_is() {
    cmp -s "$LIST" "$WORK/$1" ||
        fail "3RDPARTY.DAT is not $1; it holds:$(printf '\n'; od -c "$LIST" | head -n 12)"
}
# The host's directory holds the list alone: no side copy in any letter case.
no_side_copy() { [[ "$(ls -A "$HOST")" == 3RDPARTY.DAT ]]; }

# The fields of a new record: every one that a new configuration sets, and
# the directories of this installation.
config_is_new_record() {
    python3 - "$CFG" "$host_dos" "$zolk_dos" <<'EOF'
import struct, sys

data = open(sys.argv[1], "rb").read()
if len(data) != 1112:
    sys.exit(f"ZOLKVALS.CFG has {len(data)} bytes, not 1112")
def text(offset, width):
    return data[offset:offset + width].split(b"\0")[0].decode("latin-1")
def number(offset, form):
    return struct.unpack_from("<" + form, data, offset)[0]
expected = [
    ("rate", number(0, "h"), 20),
    ("otherFile, expertMode", data[2:4], b"\0\0"),
    ("names", text(4, 20), ""),
    ("thefile", text(24, 80), ""),
    ("real_names", text(109, 50), ""),
    ("theoptions", text(159, 50), ""),
    ("theplace", text(209, 50), ""),
    ("tarqsdir", text(259, 80), sys.argv[2]),
    ("zolksdir", text(339, 80), sys.argv[3]),
    ("TempInt0-3", struct.unpack_from("<4h", data, 419), (0, 0, 0, 0)),
    ("TempStr0-3", [text(427 + 100 * k, 100) for k in range(4)], [""] * 4),
    ("TempDbl0-3", struct.unpack_from("<4d", data, 827), (0.0, 0.0, 0.0, 0.0)),
    ("disableLoad", data[859], 1),
    ("mailUserResults", data[860], 0),
    ("useDropFile", data[861], 0),
    ("gotfairy", data[862], 0),
    ("nshowstart, nshowend", struct.unpack_from("<2h", data, 863), (0, 0)),
    ("reservedBlock", data[867:1027], bytes(160)),
    ("accnum", text(1027, 5), ""),
    ("varfile", text(1032, 80), ""),
]
wrong = [f"{name} is {got!r}, not {want!r}" for name, got, want in expected if got != want]
sys.exit("; ".join(wrong) if wrong else 0)
EOF
}

# Answers the installer's questions up to its confirmation, typing the host's
# directory into the entry field.
enter_host_directory() {
    local first_row=$1
    wait_until "the installing banner" row_is "$first_row" "-=-=-=-=-INSTALLING TARQ ZOLK-=-=-=-=-"
    wait_until "the request for the host's directory" eval \
        'row_is $((first_row + 3)) "Please enter the full path of tarq!" && row_is $((first_row + 4)) "i.e - c:\doors\tarq\     :"'
    wait_until "the cursor in the entry field" cursor_is "27,$((first_row + 4))"
    expect "a white-on-blue entry field of 33 cells behind the magenta example" eval \
        'run_colours_are $((first_row + 4)) 1 26 5/0 && run_colours_are $((first_row + 4)) 27 33 15/1'
    type_line "$host_dos"
    wait_until "the directory shown back" row_is $((first_row + 5)) "You entered: $host_dos"
    wait_until "the confirmation" row_is $((first_row + 6)) "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
}

start_shell tmux-256color 80 25
run_zolkcfge
wait_until "the installer's greeting" row_is 3 "       Welcome to the installer..."
expect "the greeting is white" run_colours_are 3 8 27 15/0
wait_until "the note that no configuration was found" eval \
    'row_is 5 "  Tarq zolk config file not found...if this is the" && row_is 8 "the config program from zolk'\''s directory."'
wait_until "the question whether to create it" row_is 10 "Create/replace the configs file now? (Y/N) [Y]:"
keys Enter
enter_host_directory 11
expect "no configuration before the confirmation" eval '[[ -z "$(ls -A "$MODULE")" ]]'
keys Y
wait_until "the news that the configuration was written" row_is 18 "The file: zolkvals.cfg has now been created!"
wait_until "the question whether to add the module" row_is 20 "Add to tarq's 3rdparty.dat now? (Y/N) [Y]:"
expect "ZOLKVALS.CFG written" test -f "$CFG"
config_is_new_record || fail "ZOLKVALS.CFG does not hold the new record"
list_is list.before

# Enter adds: the screen scrolls by two rows as the messages come.
keys Enter
wait_until "the add's messages" eval 'row_is 20 "About to edit 3rdparty.dat..." && row_is 22 "Adding to dat file now!"'
wait_until "the add done and the pause" eval 'row_is 24 "Done!" && row_is 25 "<MORE>"'
list_is list.added
expect "no side copy after the add" no_side_copy
keys Space
wait_until "the main menu after the installer" menu_shown
wait_until "the menu drawn whole" row_is 11 "  (Q)uit the program"

# The operator's editor changed the letter case of every letter of the
# module's command line, directory included.
{
    head -n 1 "$LIST" | tr 'A-Za-z' 'a-zA-Z'
    tail -n +2 "$LIST"
} >"$WORK/list.swapped"
expect "the command line's case changed" eval '! cmp -s "$WORK/list.swapped" "$WORK/list.added"'
cp "$WORK/list.swapped" "$LIST"

keys U
wait_until "the Uninstall/Reinstall screen" row_is 3 "                          ** CHANGING 3RDPARTY.DAT! **"
wait_until "the choice" row_is 5 "  Select (U)ninstall, (R)einstall, or (C)ancel? (U/R/C):"
keys U
wait_until "the question whether to take the module out" \
    row_is 7 "Are you sure you want to take zolk out of tarq?(Y/N) [N]:"
keys Y
wait_until "the removal done and the pause" eval 'row_is 8 "Done!" && row_is 9 "<MORE>"'
list_is list.before
expect "no side copy after the removal" no_side_copy
keys Space
wait_until "the main menu after the removal" menu_shown

keys U
wait_until "the choice" row_is 5 "  Select (U)ninstall, (R)einstall, or (C)ancel? (U/R/C):"
keys R
wait_until "the reinstall's message" row_is 6 "Adding to dat file now!"
wait_until "the reinstall done and the pause" eval 'row_is 8 "Done!" && row_is 9 "<MORE>"'
list_is list.added
expect "no side copy after the reinstall" no_side_copy
keys Space
wait_until "the main menu after the reinstall" menu_shown

# The installer again, over a configuration whose settings were changed: a
# new record replaces it, and "n" leaves the host's list as it is.
put_bytes "$CFG" 861 '\001'
put_bytes "$CFG" 863 '\001'
keys I
wait_until "the note that the configuration exists" row_is 5 "TARQ ZOLK CONFIG FILE ALREADY EXISTS!"
wait_until "the question whether to replace it" row_is 6 "Create/replace the configs file now? (Y/N) [Y]:"
keys y
enter_host_directory 7
keys y
wait_until "the news that the configuration was written" row_is 14 "The file: zolkvals.cfg has now been created!"
wait_until "the question whether to add the module" row_is 16 "Add to tarq's 3rdparty.dat now? (Y/N) [Y]:"
config_is_new_record || fail "the installer did not replace ZOLKVALS.CFG with a new record"
keys n
wait_until "the main menu after the installer" menu_shown
list_is list.added
expect "no side copy after the declined add" no_side_copy

keys Q
wait_until "zolkcfge to end" program_ended
expect "exit status 0 after Q, not $(exit_status)" exit_status_is 0
expect "the farewell on row 23" row_is 23 "Thank you for using this product!"

# A second run in an empty module directory, cancelled at the confirmation.
rm "$CFG"
start_shell tmux-256color 80 25
run_zolkcfge
wait_until "the question whether to create the configuration" \
    row_is 10 "Create/replace the configs file now? (Y/N) [Y]:"
keys Enter
enter_host_directory 11
keys C
wait_until "the warning" row_is 19 "WARNING:  Installation has been canceled!"
wait_until "the pause" row_is 20 "<MORE>"
expect "WARNING in red, the news in white" eval 'run_colours_are 19 1 7 4/0 && run_colours_are 19 11 30 15/0'
keys Space
wait_until "zolkcfge to end" program_ended
expect "exit status 0 after the cancel, not $(exit_status)" exit_status_is 0
expect "no ZOLKVALS.CFG, nor any other file, in the module directory" eval '[[ -z "$(ls -A "$MODULE")" ]]'
list_is list.added
expect "no side copy after the cancel" no_side_copy
expect "the screen cleared, the shell's prompt alone on row 1" \
    eval '[[ "$(screen_text | tr -d "[:space:]")" == "\$" ]] && row_is 1 "\$"'
expect "the terminal modes are as before" terminal_modes_restored
echo "PASS"
