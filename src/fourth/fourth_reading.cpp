#include "fourth/fourth_list.h"

#include <algorithm>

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

int ShowOtherOptions(Dos& dos, const char* zolksdir) {
    const std::string name = std::string(zolksdir) + "4thparty.dat";
    DosFile list = openDataFile(dos, name, OpenMode::readText);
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

    // Data lines pair up into entries, a path line and then a name line, as
    // the selection and the removal count them; a blank name is listed
    // blank. Only the names show, each byte of them as it is stored.
    int linenum = 0;
    int dataLines = 0;
    std::string line;
    while (linenum < kMostListed && readWholeLine(list, line)) {
        if (!NotRem(line) || ++dataLines % 2 == 1) continue;
        line.resize(std::min(line.size(), kNameShownChars));
        TarqOut(dos.con, "`2  (`5");
        dos.con.cprintf("%d", linenum + 1);
        TarqOut(dos.con, "`2) ");
        TarqOutStored(dos.con, trim(line));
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
    DosFile list = openDataFile(dos, "4THPARTY.DAT", OpenMode::readText);
    if (!list) return;
    // Unlike the listing, every data line counts here, blank ones too.
    int dataLines = 0;
    std::string line;
    while (readWholeLine(list, line)) {
        if (!NotRem(line)) continue;
        if (++dataLines == 2 * n - 1) {
            otherfile = trim(line);
            return;
        }
    }
}

}  // namespace zolk
