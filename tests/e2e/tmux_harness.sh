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

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zolk-e2e.XXXXXX")
MODULE=$WORK/module
SOCKET=zolk-$$
# Seconds that any one expected change may take on a loaded machine.
WAIT_SECONDS=${ZOLK_E2E_WAIT:-10}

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

# A module directory holding a configuration file, so that no installer runs.
make_module_dir() {
    mkdir -p "$MODULE"
    head -c 1112 /dev/zero >"$MODULE/ZOLKVALS.CFG"
}

# A fresh window of cols x rows with a plain shell whose prompt is "$ ".
start_shell() {
    local term=$1 cols=$2 rows=$3 locale=${4:-C.UTF-8}
    tmx kill-server 2>/dev/null || true
    rm -f "$WORK/status" "$WORK/stty.before" "$WORK/stty.after"
    tmx new-session -d -s zolk -x "$cols" -y "$rows" \
        "env TERM=$term LC_ALL=$locale PS1='\$ ' bash --norc --noprofile"
    wait_until "the shell's prompt" screen_has '$'
}

# Starts zolkcfge from the shell in the module directory. When it ends, the
# shell writes its exit status and the terminal modes to files and shows its
# prompt again.
start_zolkcfge() {
    make_module_dir
    type_line "cd '$MODULE' && stty -g >'$WORK/stty.before' && '$ZOLKCFGE'; echo \$? >'$WORK/status'; stty -g >'$WORK/stty.after'"
}

program_ended() { [[ -s $WORK/stty.after ]]; }
exit_status() { cat "$WORK/status"; }
terminal_modes_restored() { cmp -s "$WORK/stty.before" "$WORK/stty.after"; }

menu_shown() { row_is 3 "                          ** ZOLK CONFIGURE 1.17! **"; }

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
