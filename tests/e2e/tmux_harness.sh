# Shared by the end-to-end tests (sourced, not run): a private tmux server
# whose window stands in for the operator's terminal, a shell in it, and
# zolkcfge started from that shell in a module directory of its own.
#
# The first argument of every test is the path of the zolkcfge binary.
set -euo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 path/to/zolkcfge" >&2
    exit 2
fi
ZOLKCFGE=$(realpath "$1")
export LC_ALL=C.UTF-8
unset TMUX

# The real path: zolkcfge names its directory as the kernel gives it. The
# name is one that DOS can take, so that only a test made for it meets the
# warning about names that DOS cannot take.
WORK=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/ZEXXXXXX")")
MODULE=$WORK/module
SOCKET=zolk-$$
SERVERS_STARTED=0
# Seconds that any one expected change may take on a loaded machine; only a
# failing test waits that long.
WAIT_SECONDS=${ZOLK_E2E_WAIT:-30}

tmx() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
    tmx kill-server 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT

screen_text() { tmx capture-pane -p -t zolk 2>/dev/null; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- the terminal as it stands ---" >&2
    screen_text | cat -n >&2 || true
    exit 1
}

# Polls until the command succeeds; fails the test after WAIT_SECONDS.
wait_until() {
    local what=$1
    shift
    local deadline=$((SECONDS + WAIT_SECONDS))
    until "$@"; do
        ((SECONDS < deadline)) || fail "waited ${WAIT_SECONDS}s for: $what"
        sleep 0.05
    done
}

expect() {
    local what=$1
    shift
    "$@" || fail "$what"
}

# A row of the terminal, counted from 1, without trailing blanks.
row() { screen_text | sed -n "${1}p"; }
row_is() { [[ "$(row "$1")" == "$2" ]]; }
# The text of a row from a column on (both counted from 1) reads as given.
cells_are() {
    local line
    line=$(row "$1")
    [[ "${line:$2-1:${#3}}" == "$3" ]]
}
screen_has() { screen_text | grep -qF -- "$1"; }
# The whole screen as one line of words, for messages that may wrap.
screen_words() { screen_text | tr -s ' \n' '  '; }
screen_says() { [[ "$(screen_words)" == *"$1"* ]]; }

# The cursor as "column,row", counted from 1.
cursor_at() {
    local pos
    pos=$(tmx display -p -t zolk '#{cursor_x},#{cursor_y}')
    echo "$((${pos%,*} + 1)),$((${pos#*,} + 1))"
}
cursor_is() { [[ "$(cursor_at)" == "$1" ]]; }
cursor_visible() { [[ "$(tmx display -p -t zolk '#{cursor_flag}')" == 1 ]]; }
on_alternate_screen() { [[ "$(tmx display -p -t zolk '#{alternate_on}')" == 1 ]]; }

keys() { tmx send-keys -t zolk "$@"; }
type_line() {
    tmx send-keys -t zolk -l -- "$1"
    tmx send-keys -t zolk Enter
}

# The DOS form of a directory, as zolkcfge names it and the operator types
# it: C:\x\y\
dos_dir() { printf 'C:%s\\' "${1//\//\\}"; }
# The same as DOS gives it while it is the current directory, in capitals:
# the module's directory as the installer stores it.
dos_current_dir() {
    local dir
    dir=$(dos_dir "$1")
    printf '%s' "${dir^^}"
}

# Byte fields of a file, offsets counting from 0: one byte as a decimal
# number, and the NUL-terminated text in a field of a width.
byte_at() { od -A n -t u1 -j "$2" -N 1 "$1" | tr -d ' '; }
text_at() { dd if="$1" bs=1 skip="$2" count="$3" status=none | tr '\0' '\n' | sed -n 1p; }
# Writes what printf makes of the format and arguments into a file at an
# offset, the rest of the file kept.
put_bytes() {
    local file=$1 offset=$2
    shift 2
    # shellcheck disable=SC2059 # the format is the caller's
    printf "$@" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}

# A configuration record of rate 20 that names the host's and the module's
# directories, every other byte zero.
write_config() {
    local file=$1 tarqsdir=$2 zolksdir=$3
    head -c 1112 /dev/zero >"$file"
    put_bytes "$file" 0 '\024'
    put_bytes "$file" 259 '%s' "$tarqsdir"
    put_bytes "$file" 339 '%s' "$zolksdir"
}

# A file of a directory whatever the letter case of its name, or nothing.
file_named() { find "$1" -maxdepth 1 -iname "$2" -print -quit; }

# A module directory holding a configuration file, so that no installer runs.
make_module_dir() {
    mkdir -p "$MODULE"
    head -c 1112 /dev/zero >"$MODULE/ZOLKVALS.CFG"
}

# A fresh window of cols x rows with a plain shell whose prompt is "$ ". No
# status line takes a row of it.
start_shell() {
    local term=$1 cols=$2 rows=$3 locale=${4:-C.UTF-8} size
    tmx kill-server 2>/dev/null || true
    # A server of its own for each window: the one just killed may still be
    # going away on its socket, and a client that reaches it then fails.
    SERVERS_STARTED=$((SERVERS_STARTED + 1))
    SOCKET=zolk-$$-$SERVERS_STARTED
    rm -f "$WORK/status" "$WORK/stty.before" "$WORK/stty.after"
    tmx start-server \; set-option -g status off \; new-session -d -s zolk -x "$cols" -y "$rows" \
        "env TERM=$term LC_ALL=$locale PS1='\$ ' bash --norc --noprofile"
    size=$(tmx display -p -t zolk '#{pane_width}x#{pane_height}')
    [[ $size == "${cols}x$rows" ]] || fail "the pane is $size, not ${cols}x$rows"
    wait_until "the shell's prompt" screen_has '$'
}

# Starts zolkcfge from the shell in a directory, the module directory unless
# another is given, as it stands. When it ends, the shell writes its exit
# status and the terminal modes to files and shows its prompt again.
run_zolkcfge() {
    local dir=${1:-$MODULE}
    type_line "cd '$dir' && stty -g >'$WORK/stty.before' && '$ZOLKCFGE'; echo \$? >'$WORK/status'; stty -g >'$WORK/stty.after'"
}

# Runs zolkcfge from a script, as a board's door scripts run programs: an
# interactive shell would put back the terminal modes of a job that a signal
# killed and so hide what the program left behind. The script goes on after
# Ctrl-C and Ctrl-\, and no core file is written.
run_from_script() {
    cat >"$WORK/run" <<END
trap : INT QUIT
ulimit -c 0
cd '${1:-$MODULE}' || exit
stty -g >'$WORK/stty.before'
'$ZOLKCFGE'
echo \$? >'$WORK/status'
stty -g >'$WORK/stty.after'
END
    type_line "bash '$WORK/run'"
}

# The program in the window's session, found by its process id.
signal_zolkcfge() { kill "-$1" "$(pgrep -x -s "$(tmx display -p -t zolk '#{pane_pid}')" zolkcfge)"; }

# Stops zolkcfge as an operator or the system does: ctrl_c, ctrl_backslash,
# sigterm or sighup. STOP_STATUS gives the exit status that a shell then
# sees of each.
stop_zolkcfge() {
    case $1 in
    ctrl_c) keys C-c ;;
    ctrl_backslash) keys 'C-\' ;;
    sigterm) signal_zolkcfge TERM ;;
    sighup) signal_zolkcfge HUP ;;
    *) fail "no such stop: $1" ;;
    esac
}
declare -A STOP_STATUS=([ctrl_c]=130 [ctrl_backslash]=131 [sigterm]=143 [sighup]=129)

# Starts zolkcfge in a module directory that has a configuration file.
start_zolkcfge() {
    make_module_dir
    run_zolkcfge
}

# zolkcfge has ended and the terminal has shown all that came after it, up
# to the shell's prompt "$ " with the cursor behind it.
program_ended() {
    [[ -s $WORK/stty.after ]] || return 1
    local at
    at=$(cursor_at)
    [[ ${at%,*} == 3 && "$(row "${at#*,}")" == '$' ]]
}
exit_status() { cat "$WORK/status"; }
exit_status_is() { [[ "$(exit_status)" == "$1" ]]; }
terminal_modes_restored() { cmp -s "$WORK/stty.before" "$WORK/stty.after"; }

# The main menu drawn down to its last entry.
menu_shown() {
    row_is 3 "                          ** ZOLK CONFIGURE 1.17! **" && [[ "$(row 11)" == *" (Q)uit the program" ]]
}

# The row of the main menu's pointer (the glyph in column 1 of rows 5-11).
pointer_row() {
    local glyph=${1:-√} r
    for r in 5 6 7 8 9 10 11; do
        [[ "$(row "$r")" == "$glyph"* ]] && echo "$r"
    done
}
pointer_on() { [[ "$(pointer_row "${2:-√}")" == "$1" ]]; }

# The colours of every cell of a row, as "FG/BG" words in PC colour numbers
# (0-15 and 0-7, "d" for the terminal's own). The escape sequences of the
# captured terminal are followed from its top; bold text in one of the eight
# dark colours counts as the bright one, as an eight-colour terminal shows it.
row_colours() {
    local want_row=$1
    local -a pc_of_ansi=(0 4 2 6 1 5 3 7) codes
    local fg=d bg=d bold=0 r=0 line i k params code n shown out=""
    while IFS= read -r line; do
        r=$((r + 1))
        i=0
        while ((i < ${#line})); do
            if [[ ${line:i:1} == $'\e' ]]; then
                params=${line:i+2}
                params=${params%%m*}
                i=$((i + 3 + ${#params}))
                IFS=';' read -ra codes <<<"${params:-0}"
                for ((k = 0; k < ${#codes[@]}; k++)); do
                    code=${codes[k]:-0}
                    case $code in
                    0) fg=d bg=d bold=0 ;;
                    1) bold=1 ;;
                    22) bold=0 ;;
                    3[0-7]) fg=${pc_of_ansi[code - 30]} ;;
                    9[0-7]) fg=$((pc_of_ansi[code - 90] + 8)) ;;
                    39) fg=d ;;
                    4[0-7]) bg=${pc_of_ansi[code - 40]} ;;
                    10[0-7]) bg=$((pc_of_ansi[code - 100] + 8)) ;;
                    49) bg=d ;;
                    38 | 48) # 38;5;n: the first sixteen are the ANSI colours
                        n=${codes[k + 2]:-0}
                        ((n < 16)) && n=$((pc_of_ansi[n & 7] + (n & 8)))
                        if [[ $code == 38 ]]; then fg=$n; else bg=$n; fi
                        k=$((k + 2))
                        ;;
                    esac
                done
                continue
            fi
            if ((r == want_row)); then
                shown=$fg
                if [[ $bold == 1 && $fg != d ]] && ((fg < 8)); then shown=$((fg + 8)); fi
                out+="$shown/$bg "
            fi
            i=$((i + 1))
        done
        ((r < want_row)) || break
    done < <(tmx capture-pane -p -e -t zolk)
    echo "$out"
}
# Every cell of a run of the row has the colours.
run_colours_are() {
    local r=$1 c=$2 length=$3 want=$4 k
    local -a colours
    read -ra colours <<<"$(row_colours "$r")"
    for ((k = c - 1; k < c - 1 + length; k++)); do
        [[ ${colours[k]:-none} == "$want" ]] || return 1
    done
}
colours_are() { run_colours_are "$1" "$2" 1 "$3"; }
