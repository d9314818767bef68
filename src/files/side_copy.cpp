#include "files/side_copy.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/file_attributes.h"
#include "files/first_steps.h"
#include "files/locks.h"
#include "files/new_content.h"
#include "files/own_files.h"
#include "files/side_name.h"

namespace zolk {

SideCopy::SideCopy(SideCopy&& other) noexcept { *this = std::move(other); }

SideCopy& SideCopy::operator=(SideCopy&& other) noexcept {
    if (this != &other) {
        closeCopy();
        io_ = other.io_;
        file_ = std::move(other.file_);
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        fileStamp_ = other.fileStamp_;
    }
    return *this;
}

SideCopy::~SideCopy() { closeCopy(); }

void SideCopy::closeCopy() const {
    if (fd_ < 0) return;
    own::holdOpen(path_, -1);
    io_->close(std::exchange(fd_, -1));
}

void SideCopy::letGo() const {
    if (fd_ < 0) return;
    closeCopy();
    // A share may set the copy's time only when its bytes reach the server.
    own::settled(path_);
}

DosFile SideCopy::reader(OpenMode mode) const {
    const int fd = fd_ >= 0 ? io_->dup(fd_) : -1;
    if (fd < 0 || io_->lseek(fd, 0, SEEK_SET) < 0) {
        if (fd >= 0) io_->close(fd);
        return {};
    }
    return DosFile(*io_, fd, mode);
}

// The copy as it was written is noted with this run's own files (restamped
// when it was made), so a holder that took it over or wrote it is seen there.
bool SideCopy::untouched(const DosFs& fs) const {
    return fd_ >= 0 && fs.stamp(file_) == fileStamp_ && own::isOurs(path_);
}

void SideCopy::remove() {
    letGo();
    if (!path_.empty()) own::remove(*io_, std::exchange(path_, {}));
}

void SideCopy::leave() {
    closeCopy();
    if (!path_.empty()) own::leave(std::exchange(path_, {}));
}

void SideCopy::keepOnStop(bool kept) const { own::keepOnStop(path_, kept); }

Failure lockWithSideCopy(FileWork& work, const char* from_file, SideCopy& made) {
    if (Failure refused = beforeChange(work, from_file)) return refused;
    SysIo& io = work.fs.io();
    const std::string copyName = sideName(from_file);
    const Resolved r = work.fs.resolve(from_file);
    if (r.error == kUnsafeLink) return refusedLink(r.refused);
    // Before the copy is open: asking may cost a share's open files.
    if (r.exists && !r.error) askForAttributesOnce(r.target);
    Failure refused;
    const int fd = takeLock(work, from_file, refused);
    if (refused) return refused;
    if (fd < 0) return stepFailed(copyName, errno);
    made = SideCopy();
    made.io_ = &io;
    made.file_ = from_file;
    made.path_ = work.fs.hostPath(copyName);

    // A missing file is made, empty, and so the copy stays empty; the first
    // steps of the change were done above.
    if (!work.fs.resolve(from_file).exists) {
        if (Failure failure = putNewContent(work.fs, from_file, nullptr, [](DosFile&) { return true; })) {
            io.close(fd);
            return failure;
        }
    }
    int why = 0;
    DosFile source = work.fs.open(from_file, OpenMode::readBinary, &why);
    if (!source) {
        io.close(fd);
        return stepFailed(from_file, why);
    }
    DosFile copy(io, io.dup(fd), OpenMode::writeBinary);
    const bool written = source.copyBytesTo(copy) && copy.flush();
    const bool read = source.close();
    const int error = copy.error() ? copy.error() : source.error();
    copy.close();
    own::restamp(made.path_, fd);
    if (!written || !read) {
        io.close(fd);
        return stepFailed(copyName, error);
    }
    made.fd_ = fd;
    own::holdOpen(made.path_, fd);
    made.fileStamp_ = work.fs.stamp(from_file);
    return std::nullopt;
}

}  // namespace zolk
