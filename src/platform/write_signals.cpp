/*
 * Sets SIGPIPE and SIGXFSZ to SIG_IGN for the whole process.
 */
#include "platform/write_signals.h"

#include <signal.h>

namespace zolk {

void letWritesFail() {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace zolk
