#include "fourth/fourth_list.h"

#include <algorithm>

#include "console/screen_talk.h"
#include "console/tarqout.h"
#include "files/file_changes.h"
#include "files/list_rewrite.h"
#include "files/trim.h"
#include "platform/program_end.h"

namespace zolk {

namespace {
// Every operation on the list takes its lines whole, so that the entries that
// the listing numbers are those that the selection and the removal find, even
// where a line is longer than a buffer. A name shows no more than this.
constexpr std::size_t kNameShownChars = 199;
constexpr int kMostListed = 9;
}  // namespace

int NotRem(std::string_view theinput) { return theinput.substr(0, 2) == "//" ? 0 : 1; }

bool readFourthEntry(DosFile& list, FourthEntry& entry) {
    std::string line;
    bool pathRead = false;
    while (readWholeLine(list, line)) {
        if (!NotRem(line)) continue;
        trim(line);
        if (pathRead) {
            entry.name = std::move(line);
            return true;
        }
        ++entry.number;
        entry.path = std::move(line);
        entry.name.reset();
        pathRead = true;
    }
    return pathRead;
}

int ShowOtherOptions(Dos& dos, const char* zolksdir) {
    const std::string name = std::string(zolksdir) + "4thparty.dat";
    DosFile list = openDataFile(ScreenWork(dos), name, OpenMode::readText);
    if (!list) {
        // A list that is there but cannot be read is not made anew: that
        // would put the header in place of its entries.
        if (!dos.fs.isNormalFile(name)) writeWholeList(dos.fs, name, kFourthListHeader);
        if (!dos.fs.open(name, OpenMode::readText)) {
            TarqOut(dos.con, "`4ERROR!  Cannot create 4thparty.dat file!");
            endProgram(2);
        }
        return 0;  // a list just made shows nothing, not even that it is empty
    }

    // Only the names show, each byte of them as it is stored; a blank name is
    // listed blank.
    int linenum = 0;
    FourthEntry entry;
    while (linenum < kMostListed && readFourthEntry(list, entry) && entry.name) {
        entry.name->resize(std::min(entry.name->size(), kNameShownChars));
        TarqOut(dos.con, "`2  (`5");
        dos.con.cprintf("%d", entry.number);
        TarqOut(dos.con, "`2) ");
        TarqOutStored(dos.con, trim(*entry.name));
        TarqOut(dos.con, "\n\r");
        ++linenum;
    }
    list.close();
    if (linenum == 0) TarqOut(dos.con, "`2\n\r-=-=NO 4th PARTY FILES INSTALLED=-=-\n\r");
    return linenum;
}

void GetNameOfOther(Dos& dos, std::string& otherfile, char selectnum) {
    const int n = (selectnum >= '1' && selectnum <= '9') ? selectnum - '0' : 0;
    if (n == 0) return;
    DosFile list = openDataFile(ScreenWork(dos), kFourthListName, OpenMode::readText);
    if (!list) return;
    // Unlike the listing, an entry counts here when only its path line is
    // there.
    FourthEntry entry;
    while (readFourthEntry(list, entry)) {
        if (entry.number == n) {
            otherfile = entry.path;
            return;
        }
    }
}

}  // namespace zolk
