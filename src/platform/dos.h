#pragma once
// What the DOS machine gives the program: its console, its files and drives,
// and a clock. Every operation of the system is handed this.
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dosfs.h"

namespace zolk {

struct Dos {
    Console& con;
    DosFs& fs;
    Clock& clock;
};

}  // namespace zolk
