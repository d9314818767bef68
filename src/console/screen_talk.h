#pragma once
// The file layer's talk with the operator on the screens: each notice in red
// with the pause, the offer of old content as a Y/N question, the screen
// brought to the terminal before every wait.
#include <string>

#include "files/operator_talk.h"
#include "platform/dos.h"

namespace zolk {

class ScreenTalk : public OperatorTalk {
public:
    explicit ScreenTalk(Console& con) : con_(con) {}

    void beforeWaiting() override;
    void twins(const std::string& directory, const std::string& spellings, const std::string& used) override;
    bool putOldContentBack(const std::string& file, const std::string& kept) override;
    void oldContentAnswered(OldContentOutcome outcome, const std::string& file, int error,
                            const Failure& refusal) override;
    void refused(const FileFailure& failure) override;

private:
    Console& con_;
    // Between the offer and its outcome: the colour the screen had before
    // the offer broke into it, and the answer.
    int colourBeforeOffer_ = 0;
    bool putBack_ = false;
};

// What the file layer works with on a run's screens: the machine's files and
// clock, and the screens' talk. It converts to the FileWork that the layer's
// functions take, for as long as it lives:
//     writeNewContent(ScreenWork(dos), name, nullptr, write);
class ScreenWork {
public:
    explicit ScreenWork(Dos& dos) : talk_(dos.con), work_{dos.fs, dos.clock, talk_} {}
    ScreenWork(const ScreenWork&) = delete;
    ScreenWork& operator=(const ScreenWork&) = delete;

    operator FileWork&() { return work_; }

private:
    ScreenTalk talk_;
    FileWork work_;
};

}  // namespace zolk
