#pragma once
// The file layer's talk with the operator when a command runs: no terminal,
// nothing waits for a key. What the layer tells goes to standard error, an
// error as one "error: FILE: reason" line (the file in its DOS form); the
// question about old content that a stopped change left is answered from
// the command's --old-content, and without it the command stops there,
// before anything is changed.
#include <optional>
#include <ostream>
#include <string>

#include "commands/command_request.h"
#include "files/operator_talk.h"

namespace zolk {

// A failure of a change in plain words, naming no file: what follows
// "error: FILE: ".
std::string failureText(const FileFailure& failure);

class CommandTalk : public OperatorTalk {
public:
    CommandTalk(std::ostream& err, std::optional<OldContentChoice> oldContent) : err_(err), oldContent_(oldContent) {}

    void beforeWaiting() override;
    void twins(const std::string& directory, const std::string& spellings, const std::string& used) override;
    bool putOldContentBack(const std::string& file, const std::string& kept) override;
    void oldContentAnswered(OldContentOutcome outcome, const std::string& file, int error,
                            const Failure& refusal) override;
    void refused(const FileFailure& failure) override;

    // Something went wrong that the layer told of here: the command fails.
    bool toldAnError() const { return toldAnError_; }

private:
    void error(const std::string& file, const std::string& why);
    std::ostream& err_;
    std::optional<OldContentChoice> oldContent_;
    bool toldAnError_ = false;
};

}  // namespace zolk
