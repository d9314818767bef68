/*
 * Carries the file layer's talk to a command that has no terminal. Notes and warnings go to err,
 * each error becomes one "error: FILE: reason" line and sets toldAnError_, and the question about
 * old content is answered from --old-content. Without that option, the question throws a
 * CommandFailure, which ends the command.
 */
#include "commands/command_talk.h"

#include "commands/command_failure.h"
#include "platform/dosfs.h"
#include "platform/shown_text.h"

namespace zolk {

std::string failureText(const FileFailure& failure) {
    std::string text;
    switch (failure.kind) {
    case FileFailure::Kind::failed: text = reasonText(failure.error); break;
    case FileFailure::Kind::notALock: text = "is not a lock this program can use: it is not a plain file"; break;
    case FileFailure::Kind::unsafeLink:
        text = "is a link that this program does not follow: whoever made it does not own what it leads to";
        break;
    case FileFailure::Kind::takenOver: text = "another program took the lock of this file over meanwhile"; break;
    case FileFailure::Kind::lockNotMade: text = "the lock could not be made: " + reasonText(failure.error); break;
    case FileFailure::Kind::leftover:
        text = "holds the old content of a change that was stopped, of " + failure.owner +
               ", and is not offered back: the file may be cut short. Compare the two, put the right content in "
               "the file and remove this one";
        break;
    }
    // Whatever the kind of failure, the place where the layer kept the old content is added, so
    // the operator can find it.
    if (!failure.keptIn.empty()) text += "; the old content is kept whole in " + failure.keptIn;
    return text;
}

// Flushing before a lock wait makes the lines told so far show on err while the program waits.
void CommandTalk::beforeWaiting() { err_.flush(); }

void CommandTalk::twins(const std::string& directory, const std::string& spellings, const std::string& used) {
    err_ << "warning: " << asciiSafe(directory) << " holds names that differ only in letter case: "
         << asciiSafe(spellings) << "; the change goes to " << asciiSafe(used) << "\n";
}

bool CommandTalk::putOldContentBack(const std::string& file, const std::string& kept) {
    // The command looked for old content before it began; this one came
    // while it ran, and nobody said what to do with it.
    if (!oldContent_)
        failedOn(file, "old content of a stopped change stands beside it in " + kept +
                           "; give --old-content put-back or keep");
    // put-back answers yes; keep answers no, so the file stays as it is and its copy is removed.
    return *oldContent_ == OldContentChoice::putBack;
}

void CommandTalk::oldContentAnswered(OldContentOutcome outcome, const std::string& file, int error,
                                     const Failure& refusal) {
    switch (outcome) {
    case OldContentOutcome::putBack:
        err_ << "note: " << asciiSafe(file) << ": the old content that a stopped change left is back\n";
        return;
    case OldContentOutcome::copyRemoved:
        err_ << "note: " << asciiSafe(file) << ": kept as it is; the old content beside it is removed\n";
        return;
    case OldContentOutcome::changedMeanwhile:
        return this->error(file, "the file or its old content changed meanwhile; nothing was done");
    case OldContentOutcome::notPutBack:
        return this->error(file, "the old content could not be put back: " + reasonText(error));
    case OldContentOutcome::notRemoved:
        return this->error(file, "the old content beside it could not be removed: " + reasonText(error));
    case OldContentOutcome::lockRefused:
        // When the layer gives the lock's refusal, its own file and reason are told; otherwise a
        // general line about the lock is told.
        if (refusal) return this->error(refusal->file, failureText(*refusal));
        return this->error(file, "its lock was refused");
    }
}

void CommandTalk::refused(const FileFailure& failure) { error(failure.file, failureText(failure)); }

void CommandTalk::error(const std::string& file, const std::string& why) {
    // Every error line sets the flag that makes the command fail, even when the change itself went
    // on.
    toldAnError_ = true;
    err_ << "error: " << asciiSafe(file) << ": " << asciiSafe(why) << "\n";
}

}  // namespace zolk
