#pragma once
// A machine whose module directory holds a configuration and, where a test
// writes one, the fourth-party list.
#include <optional>
#include <set>
#include <string>

#include "fourth/fourth_list.h"
#include "support/machine.h"
#include "support/module_setup.h"

namespace zolk::test {

// The six comment lines of a new list, as they stand on disk.
inline const std::string kHeaderOnDisk =
    "//This is the 4th party dat listing file...\r\n"
    "//It works in almost exactly the same way as tarq's 3rd party file\r\n"
    "//Enter other place dats in the format of full path on the first\r\n"
    "//line and name on the second ex: (Note // is comments)\r\n"
    "//c:\\tz\\testtxt.dat\r\n"
    "//`2My `9Test `3Module`2  :)\r\n";

struct FourthMachine : Machine {
    FourthMachine() { writeModuleConfig(*this, moduleDir.dos(), moduleDir.dos()); }

    void writeList(const std::string& bytes) const { writeFile(moduleDir / "4THPARTY.DAT", bytes); }
    std::optional<std::string> list() const { return readIgnoringCase(moduleDir.path(), "4THPARTY.DAT"); }
    std::optional<std::string> sideCopy() const { return readIgnoringCase(moduleDir.path(), "4THPARTY.DAX"); }
    std::set<std::string> names() const { return upperCaseNames(moduleDir.path()); }

    // Entries as they stand on disk: path lines and name lines in turn.
    static std::string entries(std::initializer_list<std::string> lines) {
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        return bytes;
    }

    int listing() {
        int listed = -1;
        run([&](Dos& dos) { listed = ShowOtherOptions(dos, ""); });
        return listed;
    }
    std::string selection(char number, std::string start = "unchanged") {
        run([&](Dos& dos) { GetNameOfOther(dos, start, number); });
        return start;
    }
    // Adds an entry, and a key for the pause.
    void install(const std::string& path, const std::string& name, Dos* on = nullptr) {
        keys.press(' ');
        run([&](Dos& own) { Install4th(on ? *on : own, (path + "\n").c_str(), (name + "\n").c_str()); });
    }
    // Removes entry number entry as the editor's digit does: its path is
    // selected, then the removal asks, and is answered; a key for the pause
    // follows a yes. The removal runs on the given machine if there is one.
    void remove(int entry, const std::string& answer = "Y", Dos* on = nullptr) {
        const std::string path = selection(static_cast<char>('0' + entry), "");
        keys.type(answer);
        if (answer == "Y" || answer == "y") keys.press(' ');
        run([&](Dos& own) { Remove4th(on ? *on : own, path, entry); });
    }
};

}  // namespace zolk::test
