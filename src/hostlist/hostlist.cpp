#include "hostlist/hostlist.h"

#include "console/prompts.h"

namespace zolk {

// Placeholders until the host list lands.
void DatAdd(Dos& dos, const char*, const char*) { mymore(dos.con); }
void SaveThatDat(Dos& dos, const char*, const char*, const char*) { mymore(dos.con); }
void TakeOut(Dos& dos) { mymore(dos.con); }

}  // namespace zolk
