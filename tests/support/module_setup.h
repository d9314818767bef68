#pragma once
#include <string>

#include "support/machine.h"

namespace zolk::test {

// Writes the machine's "ZOLKVALS.CFG": a 1112-byte record naming the host
// game's directory and the module's directory, both in DOS form with their
// final backslash.
void writeModuleConfig(Machine& m, const std::string& tarqsdir, const std::string& zolksdir);

// The screen's 25 rows of 80 characters run together, so that a text that
// wrapped at the right edge reads as one.
std::string screenText(const Screen& screen);
// A row of a screen without its trailing blanks.
std::string screenRow(const Screen& screen, int row);

}  // namespace zolk::test
