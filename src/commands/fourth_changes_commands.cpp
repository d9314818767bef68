// The fourth-party editor's changes from the command line.
#include <charconv>

#include "files/board_files.h"
#include "commands/board_reading.h"
#include "commands/command_failure.h"
#include "commands/command_run.h"
#include "commands/command_values.h"
#include "commands/command_work.h"
#include "files/list_rewrite.h"
#include "fourth/fourth_list.h"

namespace zolk {

namespace {

// The name fills a 100-byte buffer on the editor's screen.
constexpr std::size_t kNameChars = 99;

// The whole word must be the number. "12a" fails the end check, "0" and "-3" fail the lower bound,
// and a number too large for int fails with an error.
int entryNumber(const std::string& word) {
    int number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || end != word.data() + word.size() || number < 1)
        misused("N is the number of an entry, from 1, not '" + word + "'");
    return number;
}

}  // namespace

void fourthAdd(CommandRun& run) {
    // The first word is the path, checked by the script file's entry rules, and the second is the
    // name.
    const std::string path = checkedPath(run.fs, fourthPartyScriptFile, "PATH", run.request.words[0], run.err);
    const std::string name = boardText("NAME", run.request.words[1]);
    // The length is counted in board bytes after conversion, and the name must be a single line.
    if (name.empty() || name.size() > kNameChars || name.find_first_of("\r\n") != std::string::npos)
        misused("NAME is one line of 1 to " + std::to_string(kNameChars) + " characters");
    // The editor makes a missing list with its header as it opens.
    if (!run.fs.resolve(kFourthList.name).exists && !writeWholeList(run.fs, kFourthList.name, kFourthListHeader))
        failedOn(kFourthList.name, "the list could not be made");
    // The list is made before the work starts, so the old-content check and the side copy always
    // find a file.
    CommandWork work(run);
    checkOldContent(run, kFourthList.name);
    // Each text gets its own newline, as putOnTop expects.
    work.endIfFailed(putOnTop(work, fourthListFiles(), path + "\n", name + "\n"));
}

void fourthRemove(CommandRun& run) {
    const int number = entryNumber(run.request.words[0]);
    // The configuration must be whole, as for the editor's removal.
    readConfiguration(run.fs);
    std::optional<std::string> path;
    {
        DosFile list = openForReading(run.fs, kFourthList.name, OpenMode::readText, true);
        FourthEntry entry;
        // The search stops at the first entry with that number. When the list could not be opened,
        // nothing is read and the next line reports that there is no such entry.
        while (list && !path && readFourthEntry(list, entry))
            if (entry.number == number) path = entry.path;
    }
    if (!path) failedOn(kFourthList.name, "there is no entry " + std::to_string(number));
    // The question comes before any work is built, so a "no" changes nothing.
    confirmOrStop(run, "Remove entry " + std::to_string(number) + " (" + *path + ") from 4THPARTY.DAT?");
    CommandWork work(run);
    checkOldContent(run, kFourthList.name);
    work.endIfFailed(takeOut(work, fourthListFiles(), fourthEntryRemoval(*path, number)));
}

}  // namespace zolk
