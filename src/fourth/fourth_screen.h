#pragma once
#include "platform/dos.h"

namespace zolk {

// The fourth-party editor, run from the main menu.
void FourthPart(Dos& dos);
// The install dialogue: a script file's path and its menu name.
void InIGM(Dos& dos);
// Removes the entry with the number otherCh ("1" to "9"), and any other
// entry of the same path, after confirmation.
void OutIGM(Dos& dos, char otherCh);

}  // namespace zolk
