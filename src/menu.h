#pragma once
// The main menu, the hub from which the operator runs every screen.
#include "platform/dos.h"

namespace zolk {

// Runs the installer first if the configuration file is missing, then the
// menu until the operator quits.
void menu(Dos& dos);
// The whole program: the menu, then the farewell.
void runZolkcfge(Dos& dos);

}  // namespace zolk
