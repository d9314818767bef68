#include "hostlist/unreinst.h"

#include "config/configfile.h"
#include "console/prompts.h"
#include "console/tarqout.h"
#include "hostlist/hostlist.h"

namespace zolk {

void UnReInst(Dos& dos) {
    Console& con = dos.con;
    con.clrscr();
    con.cprintf("\n\r\n\r");
    TarqOut(con, "`%                          ** `0CHANGING 3RDPARTY.DAT! `%**\n\r");
    con.gotoxy(3, 5);
    TarqOut(con, "`2Select (`5U`2)ninstall, (`5R`2)einstall, or (`5C`2)ancel? (U/R/C): ");
    switch (choiceOf(con, "URC")) {
    case 'U':
        TakeOut(dos);
        break;
    case 'R': {
        mytemps rec{};
        gettemps(dos, &rec);
        DatAdd(dos, rec.tarqsdir, rec.zolksdir);
        break;
    }
    default:
        break;
    }
}

}  // namespace zolk
