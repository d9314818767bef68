"""What the Linux side reads of a board, in the form of the DOS reader's
report (zrview.asm): the same facts, lines and order, so that the two
compare byte for byte.

usage: board_view.py DRIVE_C MODULE_DIR OUT
DRIVE_C is the directory that drive C: stands for; MODULE_DIR is where the
DOS reader runs. Names are found as DOS finds them: whatever their case.
"""
import os
import struct
import sys

LINE_MAX = 250


def on_disk(drive_c, dos_path):
    """The Linux path of a DOS path on drive C:, or None."""
    if not dos_path[:3].upper() == "C:\\":
        return None
    here = drive_c
    for part in [p for p in dos_path[3:].split("\\") if p]:
        try:
            names = os.listdir(here)
        except OSError:
            return None
        match = [n for n in names if n.upper() == part.upper()]
        if not match:
            return None
        here = os.path.join(here, match[0])
    return here


def field(data, offset, width):
    return data[offset:offset + width].split(b"\0")[0]


def counted(text, length, width):
    return text[:max(0, min(length, width))].split(b"\0")[0]


def text_lines(data):
    """The lines as DOS's text mode reads them, as the reader cuts them."""
    data = data.split(b"\x1a")[0].replace(b"\r", b"")
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return [line[:LINE_MAX] for line in lines]


def main(drive_c, module, out_path):
    out = []
    say = out.append
    cfg_path = os.path.join(module, "ZOLKVALS.CFG")
    if not os.path.isfile(cfg_path):
        say(b"CFG ZOLKVALS.CFG MISSING")
        return finish(out, out_path)
    cfg = open(cfg_path, "rb").read()[:1200]
    cfg = cfg + bytes(1200 - len(cfg))
    say(b"CFG ZOLKVALS.CFG %d" % min(os.path.getsize(cfg_path), 1200))
    tarqsdir, zolksdir = field(cfg, 259, 80), field(cfg, 339, 80)
    say(b"TARQSDIR " + tarqsdir)
    say(b"ZOLKSDIR " + zolksdir)
    say(b"FLAGS %d %d %d %d" % (cfg[859], cfg[861], struct.unpack_from("<H", cfg, 863)[0],
                                struct.unpack_from("<H", cfg, 865)[0]))

    def named(key, dos_path):
        """The file's content, after its line; None when it is missing."""
        host = on_disk(drive_c, dos_path.decode("latin-1"))
        if host is None or not os.path.isfile(host):
            say(key + b" " + dos_path + b" MISSING")
            return None
        say(key + b" " + dos_path)
        return open(host, "rb").read()

    hosts = named(b"HOSTLIST", tarqsdir + b"3RDPARTY.DAT")
    if hosts is not None:
        for number, line in enumerate(text_lines(hosts[:30000])):
            say(b"HOST " + line)
            if number == 0:
                program = line.split(b" ")[0]
                found = on_disk(drive_c, program.decode("latin-1"))
                say(b"PROGRAM " + program + (b" OPENED" if found and os.path.isfile(found) else b" MISSING"))

    fourth = named(b"FOURTHLIST", zolksdir + b"4THPARTY.DAT")
    if fourth is not None:
        data = [line for line in text_lines(fourth[:30000]) if not line.startswith(b"//")]
        for at in range(0, len(data), 2):
            say(b"FOURTH " + data[at] + b"|" + (data[at + 1] if at + 1 < len(data) else b""))

    players = named(b"ZOLKPPL", zolksdir + b"ZOLKPPL.DAT")
    if players is not None:
        for number in range(len(players) // 130):
            rec = players[130 * number:130 * (number + 1)]
            name = counted(rec[2:52], struct.unpack_from("<h", rec)[0], 50)
            say(b"ZOLK %d %s %s" % (number, name, rec[52:].hex().upper().encode()))

    host_players = named(b"PLAYERS", tarqsdir + b"PLAYER.DAT")
    if host_players is not None:
        for number in range(len(host_players) // 236):
            rec = host_players[236 * number:236 * (number + 1)]
            say(b"TARQ %d %s|%s" % (number, counted(rec[1:21], rec[0], 20), counted(rec[22:72], rec[21], 50)))
    return finish(out, out_path)


def finish(out, out_path):
    with open(out_path, "wb") as f:
        f.write(b"".join(line + b"\r\n" for line in out))
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
