#pragma once
#include <string>

#include "platform/dosfs.h"

namespace zolk {

// The current drive and directory: "C:\home\bbs\zolk", or "C:\" at the root
// of the drive.
std::string curdr(const DosFs& fs);

}  // namespace zolk
