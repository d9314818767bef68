#pragma once
#include "platform/dos.h"

namespace zolk {

// The fourth-party editor, run from the main menu.
void FourthPart(Dos& dos);

}  // namespace zolk
