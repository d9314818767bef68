#pragma once
// An operator for the file layer that writes nothing and answers as it is
// told: what the layer told or asked it is kept, one line each, in order.
#include <functional>
#include <string>
#include <vector>

#include "files/operator_talk.h"

namespace zolk::test {

class RecordingTalk : public OperatorTalk {
public:
    void beforeWaiting() override { heard.push_back("wait"); }
    void twins(const std::string& directory, const std::string& spellings, const std::string& used) override;
    bool putOldContentBack(const std::string& file, const std::string& kept) override;
    void oldContentAnswered(OldContentOutcome outcome, const std::string& file, int error,
                            const Failure& refusal) override;
    void refused(const FileFailure& failure) override;

    // The lines heard but the waits: what the operator would have read or
    // answered.
    std::vector<std::string> told() const;

    std::vector<std::string> heard;
    // The answer to an offer of old content.
    bool putBack = true;
    // What the board does while the offer waits for its answer.
    std::function<void()> whileAsked;
};

// The name of an outcome, as the recording writes it.
const char* outcomeName(OldContentOutcome outcome);
// The name of a failure's kind, as the recording writes it.
const char* kindName(FileFailure::Kind kind);

}  // namespace zolk::test
