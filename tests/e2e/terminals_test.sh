# The terminal types that system operators meet: each shows the menu with the
# code-page-437 pointer and the PC colours (bold standing in for the bright
# ones where the terminal has eight colours), and each ends as it began. A
# terminal without UTF-8 gets readable ASCII stand-ins.
source "$(dirname "$0")/tmux_harness.sh"

check_terminal() {
    local term=$1 locale=$2 pointer=$3
    start_shell "$term" 80 25 "$locale"
    start_zolkcfge
    wait_until "the main menu on $term ($locale)" menu_shown
    expect "the pointer drawn as '$pointer' on $term ($locale), row 5 is '$(row 5)'" \
        row_is 5 "$pointer (I)nstall TARQ ZOLK!"
    expect "white stars on $term" run_colours_are 3 27 2 15/0
    expect "a light green title on $term" run_colours_are 3 30 20 10/0
    expect "a green pointer on $term" colours_are 5 1 2/0
    expect "a red Quit key on $term" colours_are 11 4 4/0
    expect "the main screen kept on $term" eval '! on_alternate_screen'
    keys Up
    wait_until "the pointer on row 11 on $term" pointer_on 11 "$pointer"
    keys q
    wait_until "zolkcfge to end on $term" program_ended
    expect "exit status 0 on $term" eval '[[ "$(exit_status)" == 0 ]]'
    expect "the white farewell on row 23 on $term" \
        eval 'row_is 23 "Thank you for using this product!" && run_colours_are 23 1 33 15/0'
    expect "the prompt at column 1 of row 25 on $term" row_is 25 '$'
    expect "the terminal modes restored on $term" terminal_modes_restored
}

for term in xterm-256color screen tmux-256color linux; do
    check_terminal "$term" C.UTF-8 "√"
done
check_terminal screen C v
echo "PASS"
