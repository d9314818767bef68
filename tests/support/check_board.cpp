/*
 * Builds a healthy board on disk under a temporary root and checks it. The constructor makes the
 * host and module directories and writes each file the check reads: the configuration, the host's
 * list with the module's entry, a place file, the fourth-party list that names it, and both player
 * files. A test can call any writer again to overwrite one file with a broken version. check()
 * maps drive C: to the root and runs the board check from the module directory through the real
 * system calls, and report() renders those findings.
 */
#include "support/check_board.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <sstream>

#include "config/configfile.h"
#include "fourth/fourth_list.h"
#include "players/tarq_user.h"
#include "players/zolk_user.h"
#include "support/module_setup.h"

namespace zolk::test {

namespace {

// Ends every line with CR LF, the last one included, so {"a", "b"} gives "a\r\nb\r\n" and an empty
// list gives an empty string.
std::string dosLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

// The module's spelling of a player may differ from the host's in letter
// case and trailing blanks: the files compare names that way.
const std::vector<std::string> CheckBoard::kHostPlayers = {"Ann Lee", "Bob Stone", "Cy Young"};
// The same three players as the host's list, in another order, with one name in capitals and one
// with two trailing blanks.
const std::vector<std::string> CheckBoard::kModulePlayers = {"Cy Young", "ANN LEE", "Bob Stone  "};

// root is declared before host and module, so it is built first and its path exists when these two
// are derived from it.
CheckBoard::CheckBoard() : host(root / "TARQ"), module(root / "ZOLK") {
    std::filesystem::create_directory(host);
    std::filesystem::create_directories(module / "PLACES");
    // Both paths end in a backslash and lie on drive C:, which check() maps to root.
    writeConfig("C:\\TARQ\\", "C:\\ZOLK\\");
    // The entry uses the same module directory as the configuration, so the host's list points at
    // the module that was configured.
    writeHostList(moduleEntry("C:\\ZOLK\\"));
    writeFile(module / "PLACES" / "MINES.DAT", "a place\r\n");
    // The place is named by the DOS path of the file written just above, followed by its display
    // text.
    writeFourthList({"C:\\ZOLK\\PLACES\\MINES.DAT", "`8The `6Dwarven `8Mines"});
    writeHostPlayers(kHostPlayers);
    writeModulePlayers(kModulePlayers);
}

void CheckBoard::writeConfig(const std::string& tarqsdir, const std::string& zolksdir) {
    mytemps rec{};
    // The two directories are set after mytset runs, so they are the last writes to those fields.
    mytset(&rec);
    setField(rec.tarqsdir, tarqsdir);
    setField(rec.zolksdir, zolksdir);
    const MytempsBytes bytes = encodeMytemps(rec);
    writeFile(module / "ZOLKVALS.CFG", std::string(bytes.begin(), bytes.end()));
}

void CheckBoard::writeHostList(const std::vector<std::string>& lines) {
    std::vector<std::string> all = {"C:\\DOORS\\FISHING\\FISHING.EXE *", "`3Old Man `9Fishing `2Hole",
                                    "C:\\DOORS\\CASINO\\CASINO.EXE *", "`%The `4Lucky `%Casino"};
    all.insert(all.end(), lines.begin(), lines.end());
    writeFile(host / "3RDPARTY.DAT", dosLines(all));
}

std::vector<std::string> CheckBoard::moduleEntry(const std::string& zolksdir) {
    return {zolksdir + "ZOLK.EXE *", "`1T`9a`3r`%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs"};
}

void CheckBoard::writeFourthList(const std::vector<std::string>& lines) {
    std::vector<std::string> all = lines;
    // Drops the last character of each header string, and the header lines follow the given lines.
    for (std::string_view header : kFourthListHeader) all.emplace_back(header.substr(0, header.size() - 1));
    writeFile(module / "4THPARTY.DAT", dosLines(all));
}

void CheckBoard::writeHostPlayers(const std::vector<std::string>& names) {
    std::string bytes;
    for (const std::string& name : names) {
        tarquser rec;
        putFieldText(rec.real_names, name);
        // The length byte is the size of the full name, and the cast keeps only the low eight
        // bits.
        rec.lreal_names = static_cast<std::uint8_t>(name.size());
        putFieldText(rec.names, "`2" + name.substr(0, 3));
        // A display name is "`2" plus three letters, so 5 is right only for names of at least
        // three characters: "Ann Lee" gives "`2Ann".
        rec.lnames = 5;
        const TarquserBytes record = encodeTarquser(rec);
        // Records are joined end to end, in the order of the names.
        bytes.append(record.begin(), record.end());
    }
    writeFile(host / "player.dat", bytes);
}

void CheckBoard::writeModulePlayers(const std::vector<std::string>& names) {
    std::string bytes;
    for (const std::string& name : names) {
        zolkUser rec;
        setPlayerName(rec, name.c_str());
        const ZolkUserBytes record = encodeZolkUser(rec);
        bytes.append(record.begin(), record.end());
    }
    writeFile(module / "ZOLKPPL.DAT", bytes);
}

void CheckBoard::age(const std::filesystem::path& file, long seconds) {
    // Both the access and the change time are set to now minus seconds, with zero nanoseconds;
    // AT_SYMLINK_NOFOLLOW ages a link itself rather than its target.
    const timespec then{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << file;
}

Findings CheckBoard::check() const {
    DriveTable drives;
    const std::optional<std::string> wrong = drives.add("C:=" + root.path().string());
    // gtest builds the message only when the expectation fails, so *wrong is read only when add
    // returned an error.
    EXPECT_FALSE(wrong) << *wrong;
    return checkBoard(DosFs(module.string(), SysIo::real(), drives));
}

std::string CheckBoard::report(int* status) const {
    std::ostringstream out;
    const int exitStatus = reportFindings(check(), out);
    // A null status skips the store, and the report text is returned either way.
    if (status) *status = exitStatus;
    return out.str();
}

}  // namespace zolk::test
