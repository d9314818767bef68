#pragma once
// Ending the program with an exit status: the request unwinds to main, which
// restores the terminal and returns the status.

namespace zolk {

struct ProgramEnd {
    int status;
};

[[noreturn]] inline void endProgram(int status) { throw ProgramEnd{status}; }

}  // namespace zolk
