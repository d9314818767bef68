#pragma once
// How a command stops: one "error: ..." line on standard error, naming the
// file in its DOS form and the reason, and the status it ends with.
#include <stdexcept>
#include <string>

namespace zolk {

// Exit statuses of a command.
inline constexpr int kCommandDone = 0;
inline constexpr int kCommandFailed = 1;  // refused or failed: the files hold their old or new content
inline constexpr int kCommandMisused = 2;

class CommandFailure : public std::runtime_error {
public:
    // file may be empty for a failure that concerns no one file.
    CommandFailure(int status, std::string file, const std::string& why)
        : std::runtime_error(why), status_(status), file_(std::move(file)) {}
    int status() const { return status_; }
    const std::string& file() const { return file_; }

private:
    int status_;
    std::string file_;
};

// A wrong usage found once the command looks at its words: a key it does not
// know, a value that does not fit.
[[noreturn]] inline void misused(const std::string& why) { throw CommandFailure(kCommandMisused, "", why); }
[[noreturn]] inline void failedOn(const std::string& file, const std::string& why) {
    throw CommandFailure(kCommandFailed, file, why);
}

}  // namespace zolk
