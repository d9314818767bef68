#pragma once
// A file's side name: its name with the last character replaced by an
// upper-case X ("ZOLKPPL.DAT" gives "ZOLKPPL.DAX"). The file under the side
// name is the lock of the file while it is read or patched, and its side copy
// while it is rewritten; either way the file is busy while it exists.
#include <string>
#include <string_view>

namespace zolk {

std::string sideName(std::string_view fileName);

}  // namespace zolk
