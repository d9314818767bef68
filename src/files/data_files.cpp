#include "files/data_files.h"

#include <fcntl.h>

#include <cerrno>

#include "files/leftovers.h"

namespace zolk {

namespace {

// The open of a data file that failed: a link that is not followed is told
// to the operator as refused.
void tellOfRefusedLink(FileWork& work, std::string_view name, int error) {
    if (error == kUnsafeLink) work.talk.refused(refusedLink(work.fs.resolve(name).refused));
}

}  // namespace

DosFile openOfferedDataFile(FileWork& work, std::string_view name, ReadMode mode, int* error) {
    int why = 0;
    DosFile file = work.fs.open(name, mode, &why);
    if (error) *error = why;
    if (!file) tellOfRefusedLink(work, name, why);
    return file;
}

DosFile openDataFileToChange(FileWork& work, std::string_view name, int* error) {
    const Resolved r = work.fs.resolve(name);
    int why = r.error ? r.error : r.exists ? 0 : ENOENT;
    const int fd = why ? -1 : openPlainFile(work.fs.io(), r.target, O_RDWR);
    if (!why && fd < 0) why = errno;
    if (error) *error = why;
    if (fd < 0) tellOfRefusedLink(work, name, why);
    return fd < 0 ? DosFile() : DosFile(work.fs.io(), fd, OpenMode::updateBinary);
}

DosFile openDataFile(FileWork& work, std::string_view name, ReadMode mode, int* error) {
    // A copy that is not offered back refuses changes, not reading: the
    // reader gets the file as it is.
    offerLeftover(work, name);
    return openOfferedDataFile(work, name, mode, error);
}

}  // namespace zolk
