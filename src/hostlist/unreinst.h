#pragma once
#include "platform/dos.h"

namespace zolk {

// The host module list screen, run from the main menu.
void UnReInst(Dos& dos);

}  // namespace zolk
