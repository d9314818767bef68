#pragma once
#include "platform/dos.h"

namespace zolk {

// The installer, run from the main menu.
void DoInstall(Dos& dos);

}  // namespace zolk
