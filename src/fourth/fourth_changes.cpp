#include "fourth/fourth_list.h"

#include "config/configfile.h"
#include "console/prompts.h"
#include "console/list_changes.h"
#include "console/screen_talk.h"
#include "files/trim.h"
#include "platform/text_fields.h"

namespace zolk {

namespace {

const ListFiles kFourthFiles{kFourthListName, "4THPARTY.DAX"};

bool isComment(std::string_view line) { return !NotRem(line); }

}  // namespace

void Install4th(Dos& dos, const char* line1, const char* line2) { addEntryOnTop(dos, kFourthFiles, line1, line2); }

void Remove4th(Dos& dos, const std::string& lookfer, int entry) {
    // Only a missing or short configuration matters here: it ends the program.
    mytemps rec{};
    gettemps(dos, &rec);

    ListCopy made = makeSideCopy(ScreenWork(dos), kFourthFiles);
    if (refusedAtOnce(dos, made)) return;
    dos.con.clrscr();
    if (!defaultNoPrompt(dos.con, "\n\r\n\r`0Are you sure you want to do REMOVE this one?(Y/N) [`5N`0]: ")) {
        made.copy.leave();
        return;
    }

    // A path line is an odd data line. The one of the entry picked goes if
    // it still holds the path selected (a blank one included); any other
    // goes only when it names the same file, which a blank path never does.
    const std::string_view path = trimmed(lookfer);
    removeEntries(dos, kFourthFiles, made, {ListUnit::wholeLines, isComment, [&](const ListLine& line) {
                      if (line.dataLine % 2 == 0) return false;
                      const bool picked = line.dataLine == 2 * entry - 1;
                      return (picked || !path.empty()) && equalIgnoringCase(trimmed(line.text), path);
                  }});
}

}  // namespace zolk
