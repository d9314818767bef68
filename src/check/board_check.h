#pragma once
// A look at the module's board that answers, without a terminal, whether it
// is whole: the configuration and its directories, the host's list of
// modules, the fourth-party list, the two player files, locks, side copies
// and what an interrupted change left, names that differ only in letter
// case, and who owns the files. It changes nothing and takes no lock: every
// file is opened for reading only (leaving its access time alone where the
// system lets it), nothing missing is made, and nothing is waited for.
#include <ostream>
#include <string>
#include <vector>

#include "platform/dosfs.h"

namespace zolk {

enum class Severity { error, warning };

struct Finding {
    Severity severity;
    std::string file;  // the file's DOS name
    std::string what;  // what is wrong, in plain words
};

class Findings {
public:
    void error(std::string file, std::string what);
    void warning(std::string file, std::string what);
    const std::vector<Finding>& all() const { return all_; }
    int errors() const { return errors_; }
    int warnings() const { return static_cast<int>(all_.size()) - errors_; }

private:
    std::vector<Finding> all_;
    int errors_ = 0;
};

// Checks the board of the module whose directory is the file system's
// current directory.
Findings checkBoard(const DosFs& fs);

// One line for each finding, "error: FILE: what" or "warning: FILE: what",
// then "N errors, M warnings" ("1 error", "1 warning" for one). Bytes outside
// printable ASCII stand as \xNN. The exit status: 0 without an error, 1 with.
int reportFindings(const Findings& findings, std::ostream& out);

// Both, for the program's --check: 1 also when the report could not be
// written, after a line on err.
int runBoardCheck(const DosFs& fs, std::ostream& out, std::ostream& err);

}  // namespace zolk
