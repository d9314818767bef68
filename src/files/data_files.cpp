#include "files/data_files.h"

#include "files/change_steps.h"
#include "files/file_changes.h"

namespace zolk {

DosFile openOfferedDataFile(FileWork& work, std::string_view name, OpenMode mode, int* error) {
    int why = 0;
    DosFile file = work.fs.open(name, mode, &why);
    if (error) *error = why;
    if (!file && why == kUnsafeLink) {
        work.talk.refused(refusedLink(work.fs.resolve(name).refused));
    }
    return file;
}

DosFile openDataFile(FileWork& work, std::string_view name, OpenMode mode, int* error) {
    // A copy that is not offered back refuses changes, not reading: the
    // screen shows the file as it is.
    offerLeftover(work, name);
    return openOfferedDataFile(work, name, mode, error);
}

}  // namespace zolk
