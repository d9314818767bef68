/*
 * Shows the host-list screen and runs the operator's choice. U takes the module's entry out
 * through TakeOut, and R adds it again from the directories in the configuration record.
 */
#include "hostlist/unreinst.h"

#include <string>

#include "config/configfile.h"
#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/board_files.h"
#include "hostlist/hostlist.h"

namespace zolk {

void UnReInst(Dos& dos) {
    Console& con = dos.con;
    con.clrscr();
    con.cprintf("\n\r\n\r");
    TarqOut(con, std::string("`%                          ** `0CHANGING ") + kHostList.name + "! `%**\n\r");
    con.gotoxy(3, 5);
    TarqOut(con, "`2Select (`5U`2)ninstall, (`5R`2)einstall, or (`5C`2)ancel? (U/R/C): ");
    switch (choiceOf(con, "URC")) {
    case 'U':
        TakeOut(dos);
        break;
    case 'R': {
        const mytemps rec = gettemps(dos, kCurrentDirectory);
        DatAdd(dos, fieldText(rec.tarqsdir).c_str(), fieldText(rec.zolksdir).c_str());
        break;
    }
    // C, and any other answer choiceOf returns, leaves the list as it is.
    default:
        break;
    }
}

}  // namespace zolk
