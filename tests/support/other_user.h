#pragma once
// Real other users for the cases that a sysop runs without root: made with
// useradd for the test (their names carry the process number, since several
// test runs may share the machine) and removed with userdel when it ends.
// Programs run as them through setpriv, as a login of theirs would.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace zolk::test {

class OtherUser {
public:
    // A user of the given tag, with a group of its own and, when given, in a
    // further group besides. made() is false, with the reason in whyNot(),
    // where the machine does not let the test make users.
    explicit OtherUser(const std::string& tag, const std::string& alsoInGroup = {});
    ~OtherUser();
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    bool made() const { return made_; }
    const std::string& whyNot() const { return whyNot_; }
    const std::string& name() const { return name_; }
    uid_t uid() const { return uid_; }
    gid_t gid() const { return gid_; }

private:
    std::string name_, whyNot_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool made_ = false;
};

// Runs a program to its end, as the user when one is given, with the
// variables added to the environment and its standard output in a file;
// killed after a while if it never ends (a program that waits on a pipe).
// Its wait status, or -1 when it could not be started.
int runProgram(const std::vector<std::string>& argv, const OtherUser* as,
               const std::map<std::string, std::string>& environment, const std::string& outputFile);

}  // namespace zolk::test
