#include "config/installer.h"

#include "console/prompts.h"

namespace zolk {

// Placeholder until the installer lands.
void DoInstall(Dos& dos) {
    dos.con.clrscr();
    dos.con.cprintf("DoInstall is not built yet.\n\r");
    mymore(dos.con);
}

}  // namespace zolk
