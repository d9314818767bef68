#include "files/record_change.h"

#include <unistd.h>

#include <cerrno>

#include "files/data_files.h"
#include "files/file_changes.h"

namespace zolk {

namespace {

// The bytes at offset, up to size of them (fewer at the file's end); none,
// with errno, when a read failed.
std::optional<std::string> readAt(SysIo& io, int fd, std::uint64_t offset, std::size_t size) {
    std::string bytes(size, '\0');
    if (io.lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return std::nullopt;
    std::size_t got = 0;
    while (got < size) {
        const ssize_t read = io.read(fd, bytes.data() + got, size - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return std::nullopt;
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

// Writes the bytes at offset, in one write where the system takes them
// whole, and syncs the file; false with errno when a step failed.
bool writeAtAndSync(SysIo& io, int fd, std::uint64_t offset, std::string_view bytes) {
    if (io.lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
    while (!bytes.empty()) {
        const ssize_t put = io.write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return io.fsync(fd) == 0;
}

// The record changed in the open file. A failed write or sync may have left
// part of the new bytes, or all of them unsynced: the old ones go back.
RecordChange changeIn(SysIo& io, int fd, std::string_view name, std::uint64_t offset, std::size_t size,
                      const RecordUpdate& update) {
    const std::optional<std::string> now = readAt(io, fd, offset, size);
    if (!now) return {RecordChanged::failed, stepFailed(name, errno)};
    if (now->size() < size) return {};
    const std::optional<std::string> next = update(*now);
    if (!next) return {};
    if (writeAtAndSync(io, fd, offset, *next)) return {RecordChanged::written, std::nullopt};
    const int error = errno;
    writeAtAndSync(io, fd, offset, *now);
    return {RecordChanged::failed, stepFailed(name, error)};
}

}  // namespace

RecordChange changeRecord(FileWork& work, std::string_view name, std::uint64_t offset, std::size_t size,
                          const RecordUpdate& update) {
    if (Failure refused = beforeChange(work, name)) return {RecordChanged::refused, std::move(refused)};
    const std::string lockOf(name);
    if (Failure refused = lockFile(work, lockOf.c_str())) return {RecordChanged::refused, std::move(refused)};
    int error = 0;
    // The file is opened here and nowhere else for writing; the record goes
    // through its descriptor, not its buffer. Closed before the lock goes: a
    // close that fails after the sync loses nothing.
    RecordChange change;
    if (DosFile file = openDataFileToChange(work, name, &error))
        change = changeIn(work.fs.io(), file.fd(), name, offset, size, update);
    else
        change = {RecordChanged::notOpened, stepFailed(name, error)};
    unlockFile(work.fs, lockOf.c_str());
    return change;
}

}  // namespace zolk
