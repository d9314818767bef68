# The servers of the share tests, each of its own on the loopback address:
# an SSH server mounted with sshfs, and an SMB server mounted with smbnetfs.
#   bash servers.sh start DIR   makes DIR, starts both and mounts them:
#                               DIR/sshfs is the SSH share (served from
#                               DIR/ssh-export), mounted as the README
#                               tells the sysop (cache=no); DIR/smb the
#                               SMB share (served from DIR/smb-export)
#   bash servers.sh stop DIR    unmounts, stops every process it started by
#                               its id, and removes DIR
# Every configuration, key and port is the run's own.
set -euo pipefail

die() {
    echo "servers.sh: $*" >&2
    exit 1
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits up to 10 seconds for a command to succeed.
wait_for() {
    local tries
    for ((tries = 0; tries < 50; ++tries)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.2
    done
    return 1
}

start_ssh() {
    local dir=$1 port
    port=$(free_port)
    mkdir -p "$dir/ssh" "$dir/ssh-export" "$dir/sshfs" /run/sshd
    ssh-keygen -q -t ed25519 -N '' -f "$dir/ssh/host_key"
    ssh-keygen -q -t ed25519 -N '' -f "$dir/ssh/user_key"
    cp "$dir/ssh/user_key.pub" "$dir/ssh/authorized_keys"
    cat >"$dir/ssh/sshd_config" <<CONF
Port $port
ListenAddress 127.0.0.1
HostKey $dir/ssh/host_key
AuthorizedKeysFile $dir/ssh/authorized_keys
PidFile none
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
CONF
    /usr/sbin/sshd -D -f "$dir/ssh/sshd_config" -E "$dir/ssh/sshd.log" &
    echo $! >"$dir/sshd.pid"
    wait_for bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" || die "sshd did not start: $(cat "$dir/ssh/sshd.log")"
    sshfs -f -p "$port" -o cache=no \
        -o "IdentityFile=$dir/ssh/user_key,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,LogLevel=ERROR" \
        "$(id -un)@127.0.0.1:$dir/ssh-export" "$dir/sshfs" 2>"$dir/ssh/sshfs.log" &
    echo $! >"$dir/sshfs.pid"
    wait_for mountpoint -q "$dir/sshfs" || die "sshfs did not mount: $(cat "$dir/ssh/sshfs.log")"
}

start_smb() {
    local dir=$1 port
    port=$(free_port)
    mkdir -p "$dir/smbd"/{private,lock,state,cache,pid,ncalrpc,log} "$dir/smb-export" "$dir/smbmnt" "$dir/smbd/home/.smb"
    cat >"$dir/smbd/smb.conf" <<CONF
[global]
  workgroup = ZOLKTEST
  netbios name = ZOLKTEST
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = $port
  disable netbios = yes
  private dir = $dir/smbd/private
  lock directory = $dir/smbd/lock
  state directory = $dir/smbd/state
  cache directory = $dir/smbd/cache
  pid directory = $dir/smbd/pid
  ncalrpc dir = $dir/smbd/ncalrpc
  log file = $dir/smbd/log/log.%m
  passdb backend = tdbsam:$dir/smbd/private/passdb.tdb
  server role = standalone server
  map to guest = never
  load printers = no
  printing = bsd
  printcap name = /dev/null
  disable spoolss = yes
  server min protocol = SMB2
[board]
  path = $dir/smb-export
  read only = no
CONF
    printf 'zolk\nzolk\n' | smbpasswd -c "$dir/smbd/smb.conf" -s -a "$(id -un)" >/dev/null
    # In a session of its own: smbd ends its whole process group when it stops.
    setsid /usr/sbin/smbd -s "$dir/smbd/smb.conf" -F --no-process-group </dev/null >"$dir/smbd/smbd.out" 2>&1 &
    echo $! >"$dir/smbd.pid"
    wait_for bash -c "exec 3<>/dev/tcp/127.0.0.1/$port" || die "smbd did not start: $(cat "$dir/smbd/smbd.out")"
    printf '[global]\n  client min protocol = SMB2\n' >"$dir/smbd/home/.smb/smb.conf"
    printf 'auth "127.0.0.1" "%s" "zolk"\nsmb_query_browsers false\n' "$(id -un)" >"$dir/smbd/home/.smb/smbnetfs.conf"
    chmod 600 "$dir/smbd/home/.smb/smbnetfs.conf"
    HOME=$dir/smbd/home smbnetfs "$dir/smbmnt" -f -o smb_query_browsers=false >"$dir/smbd/smbnetfs.log" 2>&1 &
    echo $! >"$dir/smbnetfs.pid"
    # The server is named with its port; a link gives the share a short path.
    ln -s "smbmnt/127.0.0.1:$port/board" "$dir/smb"
    wait_for ls "$dir/smb/" || die "smbnetfs did not mount: $(cat "$dir/smbd/smbnetfs.log")"
}

stop_all() {
    local dir=$1 mount pidfile pid
    for mount in "$dir/sshfs" "$dir/smbmnt"; do
        mountpoint -q "$mount" 2>/dev/null && fusermount3 -u "$mount" 2>/dev/null || true
    done
    for pidfile in "$dir"/*.pid; do
        [[ -f $pidfile ]] || continue
        pid=$(cat "$pidfile")
        kill "$pid" 2>/dev/null || true
        wait_for bash -c "! kill -0 $pid" || kill -9 "$pid" 2>/dev/null || true
    done
    for mount in "$dir/sshfs" "$dir/smbmnt"; do
        mountpoint -q "$mount" 2>/dev/null && fusermount3 -uz "$mount" 2>/dev/null || true
    done
    rm -rf "$dir"
}

case ${1:-} in
start)
    [[ -c /dev/fuse ]] || die "no /dev/fuse on this machine"
    mkdir "$2" || die "$2 is there already"
    start_ssh "$2"
    start_smb "$2"
    ;;
stop) stop_all "$2" ;;
*) die "usage: servers.sh start|stop DIR" ;;
esac
