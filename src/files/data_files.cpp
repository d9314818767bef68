#include "files/data_files.h"

#include <fcntl.h>

#include <cerrno>

#include "console/prompts.h"
#include "files/change_steps.h"
#include "files/file_changes.h"

namespace zolk {

namespace {

// The open of a data file that failed: a link that is not followed is
// refused in red, with the pause.
void tellOfRefusedLink(Dos& dos, std::string_view name, int error) {
    if (error != kUnsafeLink) return;
    const int colour = dos.con.textColour();
    showRefusal(dos.con, refusedLink(dos.fs.resolve(name).refused));
    mymore(dos.con);
    dos.con.textcolor(colour);
}

}  // namespace

DosFile openOfferedDataFile(Dos& dos, std::string_view name, ReadMode mode, int* error) {
    int why = 0;
    DosFile file = dos.fs.open(name, mode, &why);
    if (error) *error = why;
    if (!file) tellOfRefusedLink(dos, name, why);
    return file;
}

DosFile openDataFileToChange(Dos& dos, std::string_view name, int* error) {
    const Resolved r = dos.fs.resolve(name);
    int why = r.error ? r.error : r.exists ? 0 : ENOENT;
    const int fd = why ? -1 : openPlainFile(dos.fs.io(), r.target, O_RDWR);
    if (!why && fd < 0) why = errno;
    if (error) *error = why;
    if (fd < 0) tellOfRefusedLink(dos, name, why);
    return fd < 0 ? DosFile() : DosFile(dos.fs.io(), fd, OpenMode::updateBinary);
}

DosFile openDataFile(Dos& dos, std::string_view name, ReadMode mode, int* error) {
    // A copy that is not offered back refuses changes, not reading: the
    // screen shows the file as it is.
    offerLeftover(dos, name);
    return openOfferedDataFile(dos, name, mode, error);
}

}  // namespace zolk
