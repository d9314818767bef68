#include "config/configure.h"

#include "console/prompts.h"

namespace zolk {

// Placeholder until the configuration screen lands.
void Configure(Dos& dos) {
    dos.con.clrscr();
    dos.con.cprintf("Configure is not built yet.\n\r");
    mymore(dos.con);
}

}  // namespace zolk
