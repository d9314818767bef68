/*
 * Answers with the DosFs view of the current directory, unchanged.
 */
#include "files/curdr.h"

namespace zolk {

std::optional<std::string> curdr(const DosFs& fs) { return fs.dosCurrentDir(); }

}  // namespace zolk
