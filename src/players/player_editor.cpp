#include "players/player_editor.h"

#include "console/prompts.h"

namespace zolk {

// Placeholder until the player editor lands.
void PlayerEditor(Dos& dos) {
    dos.con.clrscr();
    dos.con.cprintf("PlayerEditor is not built yet.\n\r");
    mymore(dos.con);
}

}  // namespace zolk
