#include "hostlist/unreinst.h"

#include "console/prompts.h"

namespace zolk {

// Placeholder until the host module list screen lands.
void UnReInst(Dos& dos) {
    dos.con.clrscr();
    dos.con.cprintf("UnReInst is not built yet.\n\r");
    mymore(dos.con);
}

}  // namespace zolk
