#include "help/help.h"

#include "console/prompts.h"

namespace zolk {

// Placeholder until the help pages lands.
void MakeHelp(Dos& dos) {
    dos.con.clrscr();
    dos.con.cprintf("MakeHelp is not built yet.\n\r");
    mymore(dos.con);
}

}  // namespace zolk
