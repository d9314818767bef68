/*
 * Prints the fatal not-found report, removes the file's lock when asked, waits on the pause prompt
 * and ends the program.
 */
#include "files/file_error.h"

#include "console/prompts.h"
#include "files/locks.h"
#include "platform/program_end.h"

namespace zolk {

void fileError(Dos& dos, const char* thefile, int EraseIt) {
    dos.con.cprintf("\n\rERROR:`BRIGHT BLUE`  Sorry but the file %s was not found!\n\r", thefile);
    dos.con.cprintf("Program is now terminating.\n\r");
    if (EraseIt) unlock_file(dos, thefile);
    mymore(dos.con);
    endProgram(0);
}

}  // namespace zolk
