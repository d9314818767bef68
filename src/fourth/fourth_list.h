#pragma once
// The fourth-party list (kFourthList) in the module's directory: the
// module's own list of further script data files ("place dats"). Entries of
// two lines, the file's full path and the name the module's game shows in
// its menu (in colour codes), stand newest first among comment lines, which
// begin with "//".
#include <optional>
#include <string>
#include <string_view>

#include "files/list_rewrite.h"
#include "platform/dos.h"

namespace zolk {

// What a new list holds.
inline constexpr const char* kFourthListHeader[] = {
    "//This is the 4th party dat listing file...\n",
    "//It works in almost exactly the same way as tarq's 3rd party file\n",
    "//Enter other place dats in the format of full path on the first\n",
    "//line and name on the second ex: (Note // is comments)\n",
    "//c:\\tz\\testtxt.dat\n",
    "//`2My `9Test `3Module`2  :)\n",
};

// 1 for a data line, 0 for a comment line.
int NotRem(std::string_view theinput);

// An entry of the list as the editor numbers it: data lines pair up, a path
// line and then a name line, comments skipped; each line without its
// trailing blanks and line end.
struct FourthEntry {
    int number = 0;                   // from 1, newest first
    std::string path;
    std::optional<std::string> name;  // none when the list ends after the path
};
// Reads the next entry of a list opened in text mode into entry, which
// starts as a new FourthEntry and is handed back each time (it counts the
// entries); false at the end of the list.
bool readFourthEntry(DosFile& list, FourthEntry& entry);
// Lists the names of the first nine entries, numbered, at the cursor; a list
// that cannot be opened is created with its header and shows nothing. The
// number of entries listed. A list that can be neither read nor created ends
// the program with status 2.
int ShowOtherOptions(Dos& dos, const char* zolksdir);
// The path of entry number selectnum ("1" to "9") into otherfile; otherfile
// stays as it was when there is no such entry.
void GetNameOfOther(Dos& dos, std::string& otherfile, char selectnum);
// The list and its side copy, as the changes name them.
const ListFiles& fourthListFiles();
// The removal of entry number entry (counted as the listing and the
// selection count them) when its path line is still lookfer, and of every
// other entry whose path line is the same non-blank path; paths compare
// without regard to letter case and trailing blanks.
EntryRemoval fourthEntryRemoval(std::string lookfer, int entry);

// Puts a path line and a name line, each ending in "\n", on top of the list.
void Install4th(Dos& dos, const char* line1, const char* line2);
// Asks for confirmation, then takes out entry number entry (counted as the
// listing and the selection count them) when its path line is still
// lookfer, and every other entry whose path line is the same non-blank
// path; paths compare without regard to letter case and trailing blanks.
void Remove4th(Dos& dos, const std::string& lookfer, int entry);

}  // namespace zolk
