#pragma once
// A module directory and a host game directory with every file the program
// changes, and the changes themselves, each run as the operator runs it with
// its answers typed in advance. The fault sweep, the full-disk cases and the
// program that the kill loop stops all work from this one table.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "config/configfile.h"
#include "config/configure.h"
#include "config/installer.h"
#include "fourth/fourth_list.h"
#include "hostlist/hostlist.h"
#include "platform/dos_names.h"
#include "platform/dosfs.h"
#include "platform/dos.h"
#include "platform/program_end.h"
#include "platform/scripted_keyboard.h"
#include "players/tarq_lookup.h"
#include "players/zolk_file.h"
#include "players/zolk_user.h"

namespace zolk::faults {

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void spill(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The two directories; the module's is the current directory.
struct World {
    std::filesystem::path module, host;
    std::string moduleDos() const { return dosDirectoryOf(module.string()); }
    std::string hostDos() const { return dosDirectoryOf(host.string()); }
};

class NoWaitClock : public Clock {
public:
    void sleepSeconds(int seconds) override { slept += seconds; }
    int slept = 0;
};

// ---- the files as they stand before and after a change ----

inline const std::string kTitle = "`1T`9a`3r`%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs";

inline std::string moduleEntry(const World& w) { return w.moduleDos() + "ZOLK.EXE *\r\n" + kTitle + "\r\n"; }

// Other modules' entries, about the given number of bytes of them.
inline std::string otherModules(std::size_t bytes, int from = 0) {
    std::string list;
    char entry[96];
    for (int i = from; list.size() < bytes; ++i) {
        std::snprintf(entry, sizeof entry, "C:\\DOORS\\IGM%05d\\IGM.EXE *\r\n`2Module `%%%05d\r\n", i, i);
        list += entry;
    }
    return list;
}

// The six comment lines of a new fourth-party list, as they stand on disk.
inline const std::string kFourthHeader = [] {
    std::string header;
    for (const std::string_view line : kFourthListHeader) header += std::string(line.substr(0, line.size() - 1)) + "\r\n";
    return header;
}();

inline std::string placeEntry(int i) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "C:\\IGM\\P%05d.DAT\r\n`9Place %05d\r\n", i, i);
    return entry;
}

// Place entries 0, 1, ... and the header, about the given number of bytes;
// the entry numbered without left out.
inline std::string placeList(std::size_t bytes, int without = -1) {
    const int count = static_cast<int>(bytes / placeEntry(0).size()) + 1;
    std::string list;
    for (int i = 0; i < count; ++i)
        if (i != without) list += placeEntry(i);
    return list + kFourthHeader;
}

inline zolkUser modulePlayerNamed(const std::string& name, int number) {
    zolkUser rec;
    setPlayerName(rec, name.c_str());
    rec.ZolkExp = number;
    rec.Joust = static_cast<std::int16_t>(number % 1000);
    rec.d = date{1996, 24, 12};
    return rec;
}

inline std::string recordBytes(const zolkUser& rec) {
    const ZolkUserBytes bytes = encodeZolkUser(rec);
    return std::string(bytes.begin(), bytes.end());
}

inline const char* const kVictim = "Bob";

// Players, about the given number of bytes of them, one in ten named Bob in
// some mix of letter case; with keepBob false, the same file without them.
inline std::string players(std::size_t bytes, bool keepBob) {
    const int count = static_cast<int>(bytes / kZolkUserSize) + 1;
    std::string file;
    for (int i = 0; i < count; ++i) {
        const bool bob = i % 10 == 3;
        if (bob && !keepBob) continue;
        file += recordBytes(modulePlayerNamed(bob ? (i % 20 == 3 ? "bOB" : kVictim) : "Player" + std::to_string(i), i));
    }
    return file;
}

// The player the editor saves: record 5 of the players above, as read, and
// as the operator changed it.
constexpr int kEditedRecord = 5;
inline zolkUser editedAsRead() { return modulePlayerNamed("Player" + std::to_string(kEditedRecord), kEditedRecord); }
inline zolkUser editedAsShown() {
    zolkUser rec = editedAsRead();
    rec.Strength = 99;
    rec.HadDrink = 1;
    return rec;
}
// The players of about the given number of bytes, the edited one saved.
inline std::string playersEdited(std::size_t bytes) {
    std::string file = players(bytes, true);
    file.replace(kEditedRecord * kZolkUserSize, kZolkUserSize, recordBytes(editedAsShown()));
    return file;
}

inline mytemps worldConfig(const World& w) {
    mytemps rec{};
    mytset(&rec);
    setField(rec.tarqsdir, w.hostDos());
    setField(rec.zolksdir, w.moduleDos());
    setField(rec.TempStr2, "kept by the game");
    rec.disableLoad = 0;
    rec.nshowend = 1;
    return rec;
}

inline std::string configBytes(const mytemps& rec) {
    const MytempsBytes bytes = encodeMytemps(rec);
    return std::string(bytes.begin(), bytes.end());
}

// ---- the changes ----

struct Operation {
    const char* name;
    bool inHostDir;        // the file lies in the host directory, else in the module's
    const char* file;      // as it lies on disk
    const char* sideCopy;  // as it lies on disk, when there is one
    std::string (*before)(const World&, std::size_t bytes);
    std::string (*after)(const World&, std::size_t bytes);
    // The operator's keys: the answers, and a key for every pause that
    // either way out may take.
    std::string (*keys)(const World&);
    void (*act)(Dos&, const World&);
    const char* success;  // what the screen shows when the change is made; null for nothing
    std::vector<const char*> errors;  // the screen shows one of these when it fails
    // The keys when a stopped change left a copy of the old content: the
    // answer that puts it back, and the pause after, where the change asks.
    std::string (*keysAfterStop)(const World&);
    // The keys when the file has a twin: a key for the pause after the
    // operator is told of it, where the change starts.
    std::string (*keysWithTwins)(const World&);
    // The change writes one record into the file where it lies, whatever
    // names the file has: no staging file, no kept copy, and the side name
    // is an empty lock.
    bool oneRecord = false;
};

inline const char* const kCannotOpen = "ERROR: Cannot open file: ";
inline const char* const kCorrupted = "zolkvals.cfg file is corrupted!";

inline const std::vector<Operation>& operations() {
    static const std::vector<Operation> table = {
        {"HostListAdd", true, "3RDPARTY.DAT", "3RDPARTY.DAX",
         [](const World&, std::size_t bytes) { return otherModules(bytes); },
         [](const World& w, std::size_t bytes) { return moduleEntry(w) + otherModules(bytes); },
         [](const World&) -> std::string { return " "; },
         [](Dos& dos, const World& w) { DatAdd(dos, w.hostDos().c_str(), w.moduleDos().c_str()); }, "Done!",
         {kCannotOpen}, [](const World&) -> std::string { return "Y  "; }, [](const World&) -> std::string { return "  "; }},
        {"HostListRemoval", true, "3RDPARTY.DAT", "3RDPARTY.DAX",
         [](const World& w, std::size_t bytes) {
             return otherModules(bytes / 2) + moduleEntry(w) + otherModules(bytes / 2, 50000);
         },
         [](const World&, std::size_t bytes) { return otherModules(bytes / 2) + otherModules(bytes / 2, 50000); },
         [](const World&) -> std::string { return "Y "; }, [](Dos& dos, const World&) { TakeOut(dos); }, "Done!",
         {kCannotOpen, kCorrupted}, [](const World&) -> std::string { return "Y Y "; }, [](const World&) -> std::string { return " Y "; }},
        {"FourthPartyAdd", false, "4THPARTY.DAT", "4THPARTY.DAX",
         [](const World&, std::size_t bytes) { return placeList(bytes); },
         [](const World&, std::size_t bytes) { return "C:\\NEW\\NEW.DAT\r\n`9New place\r\n" + placeList(bytes); },
         [](const World&) -> std::string { return " "; },
         [](Dos& dos, const World&) { Install4th(dos, "C:\\NEW\\NEW.DAT\n", "`9New place\n"); }, "Done!",
         {kCannotOpen}, [](const World&) -> std::string { return "Y  "; }, [](const World&) -> std::string { return "  "; }},
        {"FourthPartyRemoval", false, "4THPARTY.DAT", "4THPARTY.DAX",
         [](const World&, std::size_t bytes) { return placeList(bytes); },
         [](const World&, std::size_t bytes) { return placeList(bytes, 3); },
         [](const World&) -> std::string { return "Y "; },
         [](Dos& dos, const World&) { Remove4th(dos, "C:\\IGM\\P00003.DAT", 4); }, "Done!",
         {kCannotOpen, kCorrupted}, [](const World&) -> std::string { return "Y Y "; }, [](const World&) -> std::string { return " Y "; }},
        {"PlayerDelete", false, "ZOLKPPL.DAT", "ZOLKPPL.DAX",
         [](const World&, std::size_t bytes) { return players(bytes, true); },
         [](const World&, std::size_t bytes) { return players(bytes, false); },
         [](const World&) -> std::string { return "Y "; },
         [](Dos& dos, const World& w) {
             mytemps cfg = worldConfig(w);
             KillZolk(dos, &cfg, kVictim);
         },
         nullptr, {"Sorry but the file "}, [](const World&) -> std::string { return "YY "; }, [](const World&) -> std::string { return "Y "; }},
        {"ConfigurationSave", false, "ZOLKVALS.CFG", nullptr,
         [](const World& w, std::size_t) { return configBytes(worldConfig(w)); },
         [](const World& w, std::size_t) {
             mytemps rec = worldConfig(w);
             rec.disableLoad = 1;
             return configBytes(rec);
         },
         [](const World&) -> std::string { return "cyq "; }, [](Dos& dos, const World&) { Configure(dos); },
         nullptr, {"This is not working!", kCannotOpen, kCorrupted}, [](const World&) -> std::string { return "Y cyq "; }, [](const World&) -> std::string { return "cyq  "; }},
        {"InstallerWrite", false, "ZOLKVALS.CFG", nullptr,
         [](const World& w, std::size_t) { return configBytes(worldConfig(w)); },
         [](const World& w, std::size_t) {
             mytemps rec{};
             initmyt(&rec);
             mytset(&rec);
             setField(rec.tarqsdir, w.hostDos());
             setField(rec.zolksdir, dosCapitals(w.moduleDos()));  // as DOS gives the current directory
             return configBytes(rec);
         },
         // Enter creates, the host directory is typed and taken, and the
         // host list is left alone.
         [](const World& w) { return "\r" + w.hostDos() + "\rYn"; }, [](Dos& dos, const World&) { DoInstall(dos); },
         "has now been created!", {"ERROR: Cannot open file: ZOLKVALS.CFG"}, [](const World& w) { return "\r" + w.hostDos() + "\rYY n"; },
         [](const World& w) { return "\r" + w.hostDos() + "\rY n"; }},
        // The player editor's save of a changed player, into its record.
        {"EditorSave", false, "ZOLKPPL.DAT", "ZOLKPPL.DAX",
         [](const World&, std::size_t bytes) { return players(bytes, true); },
         [](const World&, std::size_t bytes) { return playersEdited(bytes); },
         [](const World&) -> std::string { return " "; },
         [](Dos& dos, const World& w) {
             mytemps cfg = worldConfig(w);
             saveChangedFields(dos, &cfg, editedAsRead(), editedAsShown(), kEditedRecord);
         },
         nullptr, {"ERROR: Cannot write file: ", "Sorry but the file "}, [](const World&) -> std::string { return "Y "; },
         [](const World&) -> std::string { return "  "; }, true},
        // Reads the host's players under their lock; changes nothing.
        {"HostPlayerLookup", true, "player.dat", "player.daX",
         [](const World&, std::size_t bytes) { return std::string(bytes, '\0'); },
         [](const World&, std::size_t bytes) { return std::string(bytes, '\0'); },
         [](const World&) -> std::string { return " "; },
         [](Dos& dos, const World& w) {
             mytemps cfg = worldConfig(w);
             gettarqstats(dos, &cfg, kVictim, tarquser{});
         },
         nullptr, {"Sorry but the file "}, [](const World&) -> std::string { return "Y "; }, [](const World&) -> std::string { return " "; }},
    };
    return table;
}

inline const Operation* operationNamed(std::string_view name) {
    for (const Operation& op : operations())
        if (name == op.name) return &op;
    return nullptr;
}

inline std::filesystem::path fileOf(const World& w, const Operation& op) {
    return (op.inHostDir ? w.host : w.module) / op.file;
}

// The two ways new content takes: a new file renamed over the old, or a write
// into the file itself, which a file with a second name gets.
enum class Way { replacement, inPlace };

inline const char* wayName(Way way) { return way == Way::replacement ? "Replacement" : "InPlace"; }

// The second name of the changed file, on the way in place.
inline const char* const kSecondName = "SECOND.NAM";

// Lays out the files every change starts from: the configuration, the
// host list, the fourth-party list and the players, the changed file with
// about the given number of bytes, and on the way in place a second name
// for it.
inline void prepare(const World& w, const Operation& op, std::size_t bytes, Way way = Way::replacement) {
    constexpr std::size_t kSmall = 300;
    spill(w.module / "ZOLKVALS.CFG", configBytes(worldConfig(w)));
    spill(w.host / "3RDPARTY.DAT", operations()[1].before(w, kSmall));
    spill(w.module / "4THPARTY.DAT", placeList(kSmall));
    spill(w.module / "ZOLKPPL.DAT", players(kSmall, true));
    spill(fileOf(w, op), op.before(w, bytes));
    if (way == Way::inPlace) std::filesystem::create_hard_link(fileOf(w, op), fileOf(w, op).parent_path() / kSecondName);
}

// One run of a change: what the operator saw and how it ended.
struct Outcome {
    // Every screen at a wait for a key, and the last, row after row with
    // nothing between, so that a text that wrapped reads whole.
    std::string screens;
    std::optional<int> endStatus;  // the program ended with this status
    bool ranOutOfKeys = false;
};

// What the operator will be asked besides the change's own questions.
enum class Asked {
    nothingElse,
    afterStop,  // whether to put back the old content a stopped change left
    twins,      // nothing, but told of the file's twins, with a pause
};

inline Asked askedNamed(const char* name) {
    const std::string_view asked = name ? name : "";
    return asked == "afterStop" ? Asked::afterStop : asked == "twins" ? Asked::twins : Asked::nothingElse;
}

// typed, when given, are the keys instead of the change's own; atWait runs at
// every wait for a key.
inline Outcome runOperation(const Operation& op, const World& w, SysIo& io, Clock& clock,
                            Asked asked = Asked::nothingElse, const std::string* typed = nullptr,
                            std::function<void(const Frame&)> atWait = {}) {
    ScriptedKeyboard keys;
    Console con(keys);
    DosFs fs(w.module.string(), io);
    Dos dos{con, fs, clock};
    keys.atWait = std::move(atWait);
    keys.type(typed                      ? *typed
              : asked == Asked::afterStop ? op.keysAfterStop(w)
              : asked == Asked::twins     ? op.keysWithTwins(w)
                                          : op.keys(w));
    Outcome outcome;
    try {
        op.act(dos, w);
    } catch (const ProgramEnd& end) {
        outcome.endStatus = end.status;
    } catch (const KeyScriptExhausted&) {
        outcome.ranOutOfKeys = true;
    }
    auto add = [&](const Frame& screen) {
        for (int row = 1; row <= kScreenHeight; ++row) outcome.screens += screen.rowText(row);
    };
    for (std::size_t i = 0; i < keys.keysRead(); ++i) add(keys.screenAtWait(i));
    add(con.frame());
    return outcome;
}

}  // namespace zolk::faults
