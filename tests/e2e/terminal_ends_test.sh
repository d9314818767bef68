# Every way the program ends or is stopped leaves the terminal as it was:
# the same modes (stty -g before and after), keypad mode left, the cursor
# shown, and the program's last screen standing. A stop by a signal ends the
# process by that signal, so the shell sees it.
source "$(dirname "$0")/tmux_harness.sh"

# Each way of ending, from the main menu; the table below gives the exit
# status that the shell sees and a text of the last screen.
end_by_quit() { keys q; }
# A short configuration file is a fatal error, reported and held with a
# pause: the end unwinds to main.
end_by_fatal_error() {
    keys c
    wait_until "the report of the short configuration" screen_has "zolkvals.cfg file is corrupted"
    keys Enter
}
end_by_ctrl_c() { stop_zolkcfge ctrl_c; }
end_by_ctrl_backslash() { stop_zolkcfge ctrl_backslash; }
end_by_sigterm() { stop_zolkcfge sigterm; }
end_by_sighup() { stop_zolkcfge sighup; }

check_end() {
    local how=$1 status=$2 last_screen=$3
    start_shell xterm-256color 80 25
    make_module_dir
    [[ $how == fatal_error ]] && head -c 100 /dev/zero >"$MODULE/ZOLKVALS.CFG"
    run_from_script
    wait_until "the main menu before the $how" menu_shown
    expect "keypad mode on while zolkcfge runs" [ "$(tmx display -p -t zolk '#{keypad_cursor_flag}')" == 1 ]
    "end_by_$how"
    wait_until "zolkcfge to end by the $how" test -s "$WORK/stty.after"
    expect "exit status $status after the $how, not $(exit_status)" exit_status_is "$status"
    expect "the terminal modes as before after the $how" terminal_modes_restored
    expect "keypad mode left after the $how" [ "$(tmx display -p -t zolk '#{keypad_cursor_flag}#{keypad_flag}')" == 00 ]
    expect "the cursor shown after the $how" cursor_visible
    expect "the last screen standing after the $how" screen_has "$last_screen"
}

# (The shell reports a signal in a line or two, which scroll the title away.)
menu="(Q)uit the program"
check_end quit 0 "Thank you for using this product!"
check_end fatal_error 0 "zolkvals.cfg file is corrupted"
check_end ctrl_c 130 "$menu"
check_end ctrl_backslash 131 "$menu"
check_end sigterm 143 "$menu"
check_end sighup 129 "$menu"
echo "PASS"
