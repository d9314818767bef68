/*
 * Runs a command's changes through the file layer. CommandWork owns the command talk and a
 * FileWork built on it, and converts to that FileWork. Commands call confirmOrStop and
 * checkOldContent before changing anything. putOnTop and takeOut then make the list's side copy
 * and hand it to the change. endIfFailed ends the command on a failure or on any error the talk
 * reported.
 */
#include "commands/command_work.h"

#include "commands/board_reading.h"
#include "commands/command_failure.h"

namespace zolk {

namespace {

// A side copy refused at once goes, and the change goes no further.
bool refusedAtOnce(ListCopy& made) {
    // Only a refusal removes the copy here; any other failure stays in made and goes on to the
    // change step.
    if (!made.failure || !isRefusal(*made.failure)) return false;
    made.copy.remove();
    return true;
}

}  // namespace

void CommandWork::endIfFailed(const Failure& failure) const {
    // Even without a failure, an error the talk reported on the way ends the command with
    // kCommandFailed.
    if (failure) failedOn(failure->file, failureText(*failure));
    if (talk_.toldAnError()) throw CommandFailure(kCommandFailed, "", "");
}

void confirmOrStop(CommandRun& run, const std::string& question) {
    if (run.request.yes) return;
    // Without --yes there is no way to ask except the answers stream; when it is missing, the
    // command stops before anything changes.
    if (!run.answers)
        misused(run.request.name + " changes the board only with --yes where no terminal can answer; nothing was changed");
    // Flushed so that the question appears before getline waits.
    run.err << question << " (y/N) " << std::flush;
    std::string answer;
    std::getline(*run.answers, answer);
    // Only these five exact answers go ahead; an empty line, "n" or "yEs" stops the command.
    if (answer == "y" || answer == "Y" || answer == "yes" || answer == "YES" || answer == "Yes") return;
    throw CommandFailure(kCommandFailed, "", "not confirmed; nothing was changed");
}

void checkOldContent(CommandRun& run, const std::string& dosName) {
    // With --old-content given, leftovers are left to the file layer.
    if (!run.request.oldContent) refuseLeftover(run.fs, dosName);
}

Failure putOnTop(FileWork& work, const ListFiles& files, const std::string& line1, const std::string& line2) {
    ListCopy made = makeSideCopy(work, files);
    if (refusedAtOnce(made)) return made.failure;
    return putEntryOnTop(work, files, made, line1.c_str(), line2.c_str());
}

Failure takeOut(FileWork& work, const ListFiles& files, const EntryRemoval& removal) {
    ListCopy made = makeSideCopy(work, files);
    if (refusedAtOnce(made)) return made.failure;
    return takeEntriesOut(work, files, made, removal);
}

}  // namespace zolk
