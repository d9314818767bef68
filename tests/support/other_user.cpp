/*
 * Makes a real throwaway user for a test, and runs programs as that user or as the caller. The
 * constructor checks for root and the needed tools, adds the user with retries, and then looks up
 * its ids. made_ becomes true only at the end of that path, and the destructor removes the user
 * only in that case. runProgram builds a command of timeout, then setpriv when a user is given,
 * then the program, and runs it in a forked child.
 */
#include "support/other_user.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace zolk::test {

namespace {

// Runs a command quietly; true when it ended with status 0.
bool quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

OtherUser::OtherUser(const std::string& tag, const std::string& alsoInGroup)
    : name_("zk" + tag + std::to_string(::getpid())) {
    if (::geteuid() != 0) {
        whyNot_ = "making users takes root";
        return;
    }
    if (!quietly("command -v useradd && command -v userdel && command -v setpriv")) {
        whyNot_ = "useradd, userdel or setpriv is missing";
        return;
    }
    const std::string groups = alsoInGroup.empty() ? "" : " -G " + alsoInGroup;
    // Other test programs may be making users at the same time, and useradd
    // gives up when it finds the user files locked: it is tried again.
    bool added = false;
    for (int tries = 0; tries < 20 && !added; ++tries) {
        // -M makes no home directory, and -U makes a group of the same name; that group is the one
        // the destructor deletes.
        added = quietly("useradd -M -U -s /bin/sh" + groups + " " + name_);
        // 20 tries 100 ms apart give roughly two seconds before giving up.
        if (!added) ::usleep(100000);
    }
    if (!added) {
        whyNot_ = "useradd refused to make " + name_;
        return;
    }
    const passwd* user = ::getpwnam(name_.c_str());
    if (!user) {
        whyNot_ = name_ + " is not known after useradd";
        // The user is removed here because made_ stays false, so the destructor will not remove
        // it.
        quietly("userdel " + name_);
        return;
    }
    uid_ = user->pw_uid;
    gid_ = user->pw_gid;
    made_ = true;
}

OtherUser::~OtherUser() {
    if (!made_) return;
    // userdel is retried like useradd, because the user files may be locked by another run;
    // groupdel then removes the group made by -U.
    for (int tries = 0; tries < 20 && !quietly("userdel " + name_); ++tries) ::usleep(100000);
    quietly("groupdel " + name_);
}

int runProgram(const std::vector<std::string>& argv, const OtherUser* as,
               const std::map<std::string, std::string>& environment, const std::string& outputFile) {
    // timeout comes first so its 60-second SIGKILL covers setpriv and the program alike.
    std::vector<std::string> command = {"/usr/bin/timeout", "-s", "KILL", "60"};
    if (as) {
        const std::vector<std::string> setpriv = {"setpriv", "--reuid=" + std::to_string(as->uid()),
                                                  "--regid=" + std::to_string(as->gid()), "--init-groups", "--"};
        command.insert(command.end(), setpriv.begin(), setpriv.end());
    }
    command.insert(command.end(), argv.begin(), argv.end());
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The child only: if the file cannot be opened, the child keeps the inherited standard
        // output.
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out >= 0) ::dup2(out, 1);
        // The variables are set in the child alone, so the test process's environment is
        // unchanged.
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        // execvp takes char* arguments; the strings in command stay alive until the exec replaces
        // the child.
        for (const std::string& arg : command) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

}  // namespace zolk::test
