# The two player records as the end-to-end tests write them, byte for byte:
# the module's 130-byte record and the host's 236-byte one.
import struct


def module_player(name, exp):
    # lreal_names, real_names, 13 flags and counts, the date, six reals
    return struct.pack("<h50s13hhbb6d", len(name), name.encode(), *([0] * 13), 1997, 14, 3,
                       exp, 100.0, 2000.0, 30.0, 20.0, 4.0)


def host_player(name, nick):
    # the nickname and the name as length-prefixed strings, the rest zero
    return struct.pack("<B20sB50s", len(nick), nick.encode(), len(name), name.encode()) + bytes(236 - 72)
