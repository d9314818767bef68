#pragma once
#include "platform/dos.h"

namespace zolk {

// The configuration screen, run from the main menu.
void Configure(Dos& dos);

}  // namespace zolk
