#pragma once
// What a change of a file has to tell the operator, or ask. The file layer
// never writes to a screen and never ends the program: whoever calls it hands
// in one of these. The screens' one writes each screen's lines and waits at
// the pause; the commands' one writes "error: ..." lines to standard error
// and answers from the command's options; tests hand in one that records.
#include <string>

#include "files/file_failure.h"

namespace zolk {

class Clock;
class DosFs;

// How the answer to the offer of old content, left beside a file by a change
// that was stopped while it wrote, was carried out.
enum class OldContentOutcome {
    putBack,           // the old content is back, and its copy is gone
    copyRemoved,       // the file is kept as it is, and the copy is gone
    changedMeanwhile,  // the file or the copy changed while the question waited: nothing was done
    notPutBack,        // putting it back failed (error): the copy stays
    notRemoved,        // removing the copy failed (error)
    lockRefused,       // the file's lock was refused (refusal): nothing was done
};

class OperatorTalk {
public:
    virtual ~OperatorTalk() = default;

    // The program is about to wait for a lock or to change a file: what the
    // operator sees is brought up to date first.
    virtual void beforeWaiting() = 0;

    // The file (DOS form) has twins, names that differ only in letter case:
    // told once a run, before its first change. spellings lists them all;
    // used is the one the program works on.
    virtual void twins(const std::string& directory, const std::string& spellings, const std::string& used) = 0;

    // A change of file was stopped while it wrote the file; its old content
    // is whole in kept (both in DOS form). True: put it back.
    virtual bool putOldContentBack(const std::string& file, const std::string& kept) = 0;
    // What came of the answer. error is the system's reason where the outcome
    // has one; refusal is set for lockRefused.
    virtual void oldContentAnswered(OldContentOutcome outcome, const std::string& file, int error,
                                    const Failure& refusal) = 0;

    // The change was refused before anything was done (a name that is not
    // the program's to use, a link it does not follow, a lock it could not
    // make, old content that is not offered back).
    virtual void refused(const FileFailure& failure) = 0;
};

// What the file layer works with: the board's files, the clock of the lock
// wait, and the operator.
struct FileWork {
    DosFs& fs;
    Clock& clock;
    OperatorTalk& talk;
};

}  // namespace zolk
