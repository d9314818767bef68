# Shared by the DOS tests (sourced after tests/e2e/tmux_harness.sh): the
# test's DOS programs, assembled here with nasm from their sources beside
# this file, and DOSBox run headless on the board: drive C: is the board's
# directory, drive D: a directory of the test's own that holds the programs
# and what they write. DOSBox writes nothing of its own outside the test's
# directory: it has its own configuration and HOME there.
#
# A machine without nasm or DOSBox, or where DOSBox cannot start (no video
# driver), skips the test with the reason (status 77).

DOS_SOURCES=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DOS_D=$WORK/dos-d
DOSBOX_HOME=$WORK/dosbox
DOSBOX_LOG=$DOSBOX_HOME/dosbox.log

skip() {
    echo "SKIP: $*"
    exit 77
}

for tool in nasm dosbox python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (bash scripts/packages.sh installs the test packages)"
done

mkdir -p "$DOS_D" "$DOSBOX_HOME/home"
# As fast as the host runs, no sound or other devices, no memory managers:
# a plain DOS.
cat >"$DOSBOX_HOME/dosbox.conf" <<'END'
[sdl]
output=surface
fullresolution=640x480
[cpu]
core=auto
cycles=max
[mixer]
nosound=true
[midi]
mpu401=none
mididevice=none
[sblaster]
sbtype=none
[gus]
gus=false
[speaker]
pcspeaker=false
tandy=off
disney=false
[joystick]
joysticktype=none
[serial]
serial1=disabled
serial2=disabled
serial3=disabled
serial4=disabled
[ipx]
ipx=false
[dos]
xms=false
ems=false
umb=false
[autoexec]
END

# The programs, under names that no command of DOSBox's shell takes.
for program in zrview znode; do
    nasm -f bin -i "$DOS_SOURCES/" -o "$DOS_D/${program^^}.COM" "$DOS_SOURCES/$program.asm" ||
        fail "nasm could not assemble $program.asm"
done

# DOSBox's command line for the board whose drive C: is the directory $1:
# the DOS commands given, one after another, then DOSBox ends.
dosbox_command() {
    local drive_c=$1 command
    shift
    DOSBOX_COMMAND=(env HOME="$DOSBOX_HOME/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
        timeout 120 dosbox -conf "$DOSBOX_HOME/dosbox.conf" -noconsole
        -c "mount c \"$drive_c\"" -c "mount d \"$DOS_D\"")
    for command in "$@"; do DOSBOX_COMMAND+=(-c "$command"); done
    DOSBOX_COMMAND+=(-c exit)
}

# Runs DOSBox so (see dosbox_command) and waits for it.
dosbox_run() {
    dosbox_command "$@"
    "${DOSBOX_COMMAND[@]}" </dev/null >"$DOSBOX_LOG" 2>&1
}

# Starts DOSBox so in the background; DOSBOX_PID. It is stopped when the
# test ends.
DOSBOX_PID=
dosbox_start() {
    dosbox_command "$@"
    "${DOSBOX_COMMAND[@]}" </dev/null >"$DOSBOX_LOG" 2>&1 &
    DOSBOX_PID=$!
}
dosbox_stop() {
    [[ -n $DOSBOX_PID ]] || return 0
    kill "$DOSBOX_PID" 2>/dev/null || true
    wait "$DOSBOX_PID" 2>/dev/null || true
    DOSBOX_PID=
}
trap 'dosbox_stop; cleanup' EXIT

# DOSBox must start and run a command before anything is tested.
dosbox_run "$WORK" 'echo ready> D:\PROBE.TXT' || true
[[ -s $DOS_D/PROBE.TXT ]] ||
    skip "DOSBox cannot run here (headless, SDL_VIDEODRIVER=dummy): $(tail -n 3 "$DOSBOX_LOG" | tr '\n' ' ')"
rm -f "$DOS_D/PROBE.TXT"

# The DOS reader's report of the board ($1 as drive C:) when it runs in the
# module's directory (the Linux directory $2, the DOS path $3), in the file
# $4; the Linux side's reading of the same, in the same form, in $5.
board_views() {
    local drive_c=$1 module=$2 module_dos=$3 dos_view=$4 linux_view=$5
    rm -f "$DOS_D/VIEW.TXT"
    dosbox_run "$drive_c" 'c:' "cd ${module_dos%\\}" 'D:\ZRVIEW.COM D:\VIEW.TXT' ||
        fail "DOSBox failed running the reader: $(tail -n 5 "$DOSBOX_LOG")"
    [[ -s $DOS_D/VIEW.TXT ]] || fail "the DOS reader wrote nothing; DOSBox said: $(tail -n 5 "$DOSBOX_LOG")"
    tr -d '\r' <"$DOS_D/VIEW.TXT" >"$dos_view"
    python3 "$DOS_SOURCES/board_view.py" "$drive_c" "$module" "$linux_view.crlf"
    tr -d '\r' <"$linux_view.crlf" >"$linux_view"
}

# The text of a row of the screen from a column on (both counted from 1), up
# to the first blank.
word_at() {
    local line
    line=$(row "$1")
    line=${line:$2-1}
    echo "${line%% *}"
}
# The rest of a row from a column on, without trailing blanks.
text_from() {
    local line
    line=$(row "$1")
    echo "${line:$2-1}"
}
