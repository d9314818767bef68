#pragma once
// A command's changes go through the file layer as the screens' do, with the
// commands' talk (commands/command_talk.h) in place of the screens'.
#include <string>

#include "commands/command_run.h"
#include "commands/command_talk.h"
#include "files/list_rewrite.h"

namespace zolk {

class CommandWork {
public:
    explicit CommandWork(CommandRun& run) : talk_(run.err, run.request.oldContent), work_{run.fs, run.clock, talk_} {}
    CommandWork(const CommandWork&) = delete;
    CommandWork& operator=(const CommandWork&) = delete;

    operator FileWork&() { return work_; }
    // Ends the command when the change failed, or when the layer told of
    // an error on the way (old content that could not be put back, say).
    void endIfFailed(const Failure& failure) const;

private:
    CommandTalk talk_;
    FileWork work_;
};

// A change that its screen asks about first: the command asks too when it
// runs at a terminal, and without one goes ahead only with --yes (a wrong
// usage otherwise, and nothing is changed). An answer other than yes stops
// the command with nothing changed.
void confirmOrStop(CommandRun& run, const std::string& question);
// Old content that a stopped change left beside the file stops the command
// before it changes anything, unless --old-content says what to do with it.
void checkOldContent(CommandRun& run, const std::string& dosName);

// Puts two lines, each ending in "\n", on top of a list; takes entries out
// of one. Both through the list's side copy, as the screens change lists.
Failure putOnTop(FileWork& work, const ListFiles& files, const std::string& line1, const std::string& line2);
Failure takeOut(FileWork& work, const ListFiles& files, const EntryRemoval& removal);

}  // namespace zolk
