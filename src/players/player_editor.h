#pragma once
#include "platform/dos.h"

namespace zolk {

// The player editor, run from the main menu.
void PlayerEditor(Dos& dos);

}  // namespace zolk
