#pragma once
#include <optional>
#include <string>

#include "platform/dosfs.h"

namespace zolk {

// The current drive and directory: "C:\DOORS\ZOLK", or "C:\" at the root of
// the drive; nothing when the current directory lies on no drive of the
// drive table.
std::optional<std::string> curdr(const DosFs& fs);

}  // namespace zolk
