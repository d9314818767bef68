#include "fourth/fourth_screen.h"

#include "console/prompts.h"

namespace zolk {

// Placeholder until the fourth-party editor lands.
void FourthPart(Dos& dos) {
    dos.con.clrscr();
    dos.con.cprintf("FourthPart is not built yet.\n\r");
    mymore(dos.con);
}

}  // namespace zolk
