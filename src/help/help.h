#pragma once
#include "platform/dos.h"

namespace zolk {

// The help pages, run from the main menu.
void MakeHelp(Dos& dos);

}  // namespace zolk
