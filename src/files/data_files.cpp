#include "files/data_files.h"

#include "console/prompts.h"
#include "files/change_steps.h"
#include "files/file_changes.h"

namespace zolk {

DosFile openOfferedDataFile(Dos& dos, std::string_view name, OpenMode mode, int* error) {
    int why = 0;
    DosFile file = dos.fs.open(name, mode, &why);
    if (error) *error = why;
    if (!file && why == kUnsafeLink) {
        const int colour = dos.con.textColour();
        showRefusal(dos.con, refusedLink(dos.fs.resolve(name).refused));
        mymore(dos.con);
        dos.con.textcolor(colour);
    }
    return file;
}

DosFile openDataFile(Dos& dos, std::string_view name, OpenMode mode, int* error) {
    // A copy that is not offered back refuses changes, not reading: the
    // screen shows the file as it is.
    offerLeftover(dos, name);
    return openOfferedDataFile(dos, name, mode, error);
}

}  // namespace zolk
