#include "fourth/fourth_list.h"

#include "config/configfile.h"
#include "console/prompts.h"
#include "files/list_rewrite.h"

namespace zolk {

namespace {

const ListFiles kFourthFiles{"4THPARTY.DAT", "4THPARTY.DAX"};

bool isComment(std::string_view line) { return !NotRem(line); }

bool isBlank(std::string_view line) { return line.find_first_not_of("\r\n ") == std::string_view::npos; }

}  // namespace

void Install4th(Dos& dos, const char* line1, const char* line2) { addEntryOnTop(dos, kFourthFiles, line1, line2); }

void Remove4th(Dos& dos, const std::string& lookfer) {
    // Only a missing or short configuration matters here: it ends the program.
    mytemps rec{};
    gettemps(dos, &rec);

    ListCopy made = makeSideCopy(dos, kFourthFiles);
    if (refusedAtOnce(dos, made)) return;
    dos.con.clrscr();
    if (!defaultNoPrompt(dos.con, "\n\r\n\r`0Are you sure you want to do REMOVE this one?(Y/N) [`5N`0]: ")) {
        made.copy.leave();
        return;
    }

    // The path is a prefix of the lines it takes out. An empty one, the
    // selection of an entry with a blank path line, would be a prefix of
    // every line: it takes out blank path lines only.
    removeEntries(dos, kFourthFiles, made,
                  {ListUnit::wholeLines, isComment, [&](const ListLine& line) {
                       if (lookfer.empty()) return line.dataLine % 2 == 1 && isBlank(line.text);
                       return startsWithIgnoringCase(line.text, lookfer);
                   }});
}

}  // namespace zolk
