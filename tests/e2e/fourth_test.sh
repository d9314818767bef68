#!/usr/bin/env bash
# The fourth-party editor as an operator meets it in an 80x25 terminal: A
# opens it on a module directory without a list, which creates 4THPARTY.DAT
# with its header; I installs a script file, which is listed on row 7; its
# number and Y take it out again; R returns to the main menu and Q ends the
# program with status 0.
set -euo pipefail
# A UTF-8 terminal, whatever the caller's locale, so the mark has its glyph.
export LC_ALL=C.UTF-8

bin=$(realpath "$1")
module=$(realpath "$(mktemp -d)")

tm() { tmux -L "zolk-$$" -f /dev/null "$@"; }
cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$module"
}
trap cleanup EXIT

screen() { tm capture-pane -p -t fourth 2>/dev/null || true; }
row() { screen | sed -n "$1p"; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen | cat -n >&2
    exit 1
}

# Waits up to about 10 seconds for a row to read exactly as given (trailing
# blanks aside).
wait_row() {
    for _ in $(seq 100); do
        [ "$(row "$1" | sed 's/ *$//')" = "$2" ] && return 0
        sleep 0.1
    done
    fail "row $1 never read: $2"
}

# Waits up to about 10 seconds for a text to show anywhere on the screen.
wait_for() {
    for _ in $(seq 100); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    fail "never showed: $1"
}

# The list, whatever the letter case of its name.
list_file() { find "$module" -maxdepth 1 -iname "$1" -print -quit; }

expect_list() {
    local file
    file=$(list_file 4THPARTY.DAT)
    [ -n "$file" ] || fail "no 4THPARTY.DAT in the module directory"
    cmp -s "$file" <(printf '%s' "$1") || fail "4THPARTY.DAT holds: $(od -c "$file" | head -20)"
}

header='//This is the 4th party dat listing file...\r\n'
header+="//It works in almost exactly the same way as tarq's 3rd party file\\r\\n"
header+='//Enter other place dats in the format of full path on the first\r\n'
header+='//line and name on the second ex: (Note // is comments)\r\n'
header+='//c:\\tz\\testtxt.dat\r\n'
header+='//`2My `9Test `3Module`2  :)\r\n'
header=$(printf "$header"; printf x)
header=${header%x}

head -c 1112 /dev/zero >"$module/ZOLKVALS.CFG"
printf 'script\r\n' >"$module/MYTXT.DAT"
script="C:${module//\//\\}\\MYTXT.DAT"

# The server starts without a status line, so the pane is the whole 80x25
# window before the program sees the terminal.
tm start-server \; set-option -g status off \; \
    new-session -d -s fourth -x 80 -y 25 "cd '$module' && '$bin'; echo \$? > '$module/status'; sleep 600"
size=$(tm display-message -p -t fourth '#{pane_width}x#{pane_height}')
[ "$size" = 80x25 ] || fail "the pane is $size, not 80x25"

wait_for "ZOLK CONFIGURE 1.17!"
wait_for "(A)dd/Remove a 4thparty data file"
tm send-keys -t fourth -l A

# A list made just now shows nothing: rows 5 and 6 only, the mark on row 5.
wait_row 2 "                   Fourth Party Editor!"
wait_row 8 "                 -=-=-=-=-"
wait_row 10 "Please make a selection...Or enter a Number to remove that IGM."
# Whatever glyph the terminal gives the mark, it stands alone in column 1.
return_row=$(row 5)
mark=${return_row%" (R)eturn to main menu..."}
[ "$mark" != "$return_row" ] || fail "row 5 is not Return"
[ -n "$mark" ] && [ "${mark// /}" = "$mark" ] && [ "${#mark}" -le 4 ] || fail "no mark in column 1 of row 5"
[ "$(row 6)" = "  (I)nstall a 4th party IGM file..." ] || fail "row 6 is not Install"
[ -z "$(row 7 | tr -d ' ')" ] || fail "row 7 is not empty"
expect_list "$header"

tm send-keys -t fourth -l I
wait_for "Please enter the full path and name of the IGM..."
wait_for 'i.e - C:\MYIGM\MYTXT.DAT     :'
tm send-keys -t fourth -l "$script"
tm send-keys -t fourth Enter
wait_for "You entered: $script"
wait_for "Is this ok? (Y)es, (N)o, (C)ancel [N]:"
tm send-keys -t fourth -l Y
wait_for "Now enter the name to place in menu...using tarq color codes."
tm send-keys -t fourth -l '`9My IGM'
tm send-keys -t fourth Enter
wait_for "Done!"
wait_for "<MORE>"
expect_list "$script"$'\r\n''`9My IGM'$'\r\n'"$header"
[ -z "$(list_file 4THPARTY.DAX)" ] || fail "the side copy outlived the add"
tm send-keys -t fourth Space

wait_row 7 "  (1) My IGM"
wait_row 9 "                 -=-=-=-=-"
tm send-keys -t fourth -l 1
wait_for "Are you sure you want to do REMOVE this one?(Y/N) [N]:"
tm send-keys -t fourth -l Y
wait_for "Done!"
wait_for "<MORE>"
expect_list "$header"
[ -z "$(list_file 4THPARTY.DAX)" ] || fail "the side copy outlived the removal"
tm send-keys -t fourth Space

wait_row 8 "-=-=NO 4th PARTY FILES INSTALLED=-=-"
tm send-keys -t fourth -l R
wait_for "ZOLK CONFIGURE 1.17!"
wait_for "(Q)uit the program"
tm send-keys -t fourth -l Q

for _ in $(seq 100); do
    [ -s "$module/status" ] && break
    sleep 0.1
done
[ -s "$module/status" ] || fail "the program did not end after Q"
status=$(cat "$module/status")
[ "$status" = 0 ] || fail "exit status $status after Q"
echo "fourth_test: passed"
