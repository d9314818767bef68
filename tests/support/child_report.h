#pragma once
// Runs a piece of a test in a child process, for what must not touch the
// test program itself (a file-size limit, a mount namespace), and brings
// back the text it reports.
#include <functional>
#include <string>

namespace zolk::test {

struct ChildReport {
    bool finished = false;  // the child ran to its end and its report came whole
    std::string text;
};

ChildReport reportFromChild(const std::function<std::string()>& body);

}  // namespace zolk::test
