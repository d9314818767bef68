# The fourth-party editor as an operator meets it in an 80x25 terminal: A
# opens it on a module directory without a list, which creates 4THPARTY.DAT
# with its header; I installs a script file, which is listed on row 7; its
# number and Y take it out again; R returns to the main menu and Q ends the
# program with status 0.
source "$(dirname "$0")/tmux_harness.sh"

make_module_dir
printf 'script\r\n' >"$MODULE/MYTXT.DAT"
script="$(dos_dir "$MODULE")MYTXT.DAT"

header='//This is the 4th party dat listing file...\r\n'
header+="//It works in almost exactly the same way as tarq's 3rd party file\\r\\n"
header+='//Enter other place dats in the format of full path on the first\r\n'
header+='//line and name on the second ex: (Note // is comments)\r\n'
header+='//c:\\tz\\testtxt.dat\r\n'
header+='//`2My `9Test `3Module`2  :)\r\n'
header=$(printf "$header"; printf x)
header=${header%x}

# The list, whatever the letter case of its name, holds exactly the text.
list_holds() {
    local file
    file=$(file_named "$MODULE" 4THPARTY.DAT)
    [[ -n $file ]] || fail "no 4THPARTY.DAT in the module directory"
    cmp -s "$file" <(printf '%s' "$1") || fail "4THPARTY.DAT holds: $(od -c "$file" | head -20)"
}
no_side_copy() { [[ -z "$(file_named "$MODULE" 4THPARTY.DAX)" ]]; }

start_shell tmux-256color 80 25
start_zolkcfge
wait_until "the main menu" menu_shown
wait_until "the fourth-party entry of the menu" row_is 9 "  (A)dd/Remove a 4thparty data file"
keys A

# A list made just now shows nothing: rows 5 and 6 only, the mark on row 5.
wait_until "the editor's title" row_is 2 "                   Fourth Party Editor!"
wait_until "the closing rule on row 8" row_is 8 "                 -=-=-=-=-"
wait_until "the request on row 10" row_is 10 "Please make a selection...Or enter a Number to remove that IGM."
wait_until "the mark on Return" row_is 5 "√ (R)eturn to main menu..."
expect "row 6 is Install" row_is 6 "  (I)nstall a 4th party IGM file..."
expect "row 7 is empty" row_is 7 ""
expect "the title is white" run_colours_are 2 20 20 15/0
expect "the mark takes the request's magenta" colours_are 5 1 5/0
expect "the key letters are magenta in green brackets" eval \
    'colours_are 5 3 2/0 && colours_are 5 4 5/0 && colours_are 6 4 5/0 && colours_are 6 5 2/0'
list_holds "$header"

keys I
wait_until "the request for the script file" row_is 3 "Please enter the full path and name of the IGM..."
wait_until "the example" row_is 4 'i.e - C:\MYIGM\MYTXT.DAT     :'
wait_until "the cursor in the entry field" cursor_is 31,4
expect "a white-on-blue entry field of 33 cells" run_colours_are 4 31 33 15/1
type_line "$script"
wait_until "the file shown back" row_is 5 "You entered: $script"
wait_until "the confirmation" row_is 6 "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
keys Y
wait_until "the request for the menu name" row_is 7 "Now enter the name to place in menu...using tarq color codes."
type_line '`9My IGM'
wait_until "the add done" row_is 11 "Done!"
wait_until "the pause" row_is 12 "<MORE>"
list_holds "$script"$'\r\n''`9My IGM'$'\r\n'"$header"
expect "the side copy does not outlive the add" no_side_copy
keys Space

wait_until "the new entry on row 7" row_is 7 "  (1) My IGM"
wait_until "the closing rule on row 9" row_is 9 "                 -=-=-=-=-"
expect "the entry's name in its own light blue, its number magenta" eval \
    'run_colours_are 7 7 6 9/0 && colours_are 7 4 5/0'
keys 1
wait_until "the question whether to remove it" \
    screen_has "Are you sure you want to do REMOVE this one?(Y/N) [N]:"
keys Y
wait_until "the removal done and the pause" eval 'screen_has "Done!" && screen_has "<MORE>"'
list_holds "$header"
expect "the side copy does not outlive the removal" no_side_copy
keys Space

wait_until "the empty list's message" row_is 8 "-=-=NO 4th PARTY FILES INSTALLED=-=-"
keys R
wait_until "the main menu again" menu_shown
wait_until "the menu drawn whole" row_is 11 "  (Q)uit the program"
keys Q
wait_until "zolkcfge to end" program_ended
expect "exit status 0 after Q, not $(exit_status)" exit_status_is 0
echo "PASS"
