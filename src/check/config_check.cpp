// The configuration file: one whole record, and the two directories it names.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "check/board_places.h"
#include "config/mytemps.h"
#include "files/board_files.h"
#include "platform/dos_names.h"
#include "platform/network_fs.h"
#include "platform/text_fields.h"

namespace zolk {

namespace {

constexpr const char* kConfigName = kConfigFile.name;

struct DirectoryField {
    const char* whose;  // "host game's", "module's"
    std::string value;
    DirLimit limit;     // what the DOS programs' buffers leave for it
};

// True when the directory ends in a backslash and is there, so that the
// files in it can be looked at.
bool checkDirectory(const DosFs& fs, const DirectoryField& dir, Findings& findings) {
    const std::string named = std::string("the ") + dir.whose + " directory " + dir.value;
    if (dir.value.empty()) {
        findings.error(kConfigName, std::string("the ") + dir.whose + " directory is empty");
        return false;
    }
    const bool endsInBackslash = dir.value.back() == '\\';
    if (!endsInBackslash)
        findings.error(kConfigName, named + " does not end in a backslash; the file names behind it run into it");
    if (dir.value.size() > dir.limit.maxChars)
        findings.error(kConfigName, named + " has " + std::to_string(dir.value.size()) + " characters; at most " +
                                        std::to_string(dir.limit.maxChars) + " fit before " + dir.limit.followedBy);
    for (const std::string& part : non83Parts(dir.value))
        findings.warning(kConfigName, named + " holds " + part + ", no DOS 8.3 name; a DOS program may not find it");
    if (!fs.onADrive(dir.value)) {
        findings.error(kConfigName, named + " lies on a drive that the drive table does not name");
        return false;
    }
    const std::string linuxPath = fs.hostPath(dir.value);
    struct stat info;
    if (::stat(linuxPath.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        findings.error(kConfigName, named + " (" + linuxPath + ") does not exist");
        return false;
    }
    return endsInBackslash;
}

std::vector<std::string> partsOf(const std::string& path) {
    std::vector<std::string> parts;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return parts;
    std::istringstream walk(real);
    std::free(real);
    for (std::string part; std::getline(walk, part, '/');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Two spellings of one path that differ only in letter case, where each
// directory on the way lists one entry for the part that differs.
bool samePathButCase(const std::string& a, const std::string& b) {
    const std::vector<std::string> one = partsOf(a), other = partsOf(b);
    if (one.empty() || one.size() != other.size()) return false;
    std::string parent = "/";
    for (std::size_t i = 0; i < one.size(); ++i) {
        if (!equalIgnoringCase(one[i], other[i])) return false;
        if (one[i] != other[i]) {
            const std::vector<std::string> entries = directoryEntries(parent);
            if (std::count_if(entries.begin(), entries.end(),
                              [&](const std::string& entry) { return equalIgnoringCase(entry, one[i]); }) > 1)
                return false;
        }
        parent += one[i] + "/";
    }
    return true;
}

// One directory, whatever its spelling: the same device and inode. A client
// of a case-insensitive share may number a directory by the spelling it was
// asked for, so there one path in another letter case is the same too.
bool sameDirectory(const std::string& a, const std::string& b) {
    struct stat one, other;
    if (::stat(a.c_str(), &one) != 0 || ::stat(b.c_str(), &other) != 0 || one.st_dev != other.st_dev) return false;
    return one.st_ino == other.st_ino || (networkFileSystemOf(a) && samePathButCase(a, b));
}

}  // namespace

void checkConfiguration(const DosFs& fs, BoardPlaces& places, Findings& findings) {
    Looked config = openForLook(fs, kConfigName, OpenMode::readBinary, findings);
    if (config.missing)
        findings.error(kConfigName, "missing: the module is not installed here (zolkcfge at a terminal installs it)");
    if (!config.file) return;
    MytempsBytes bytes;
    const std::size_t got = config.file.read(bytes.data(), bytes.size());
    if (!readWhole(config.file, kConfigName, findings)) return;
    struct stat info;
    const long long size = ::fstat(config.file.fd(), &info) == 0 ? info.st_size : static_cast<long long>(got);
    if (got < bytes.size()) {
        findings.error(kConfigName, counted(size, "byte", "bytes") + ", shorter than its record of " +
                                        std::to_string(kMytempsSize) + " bytes: neither program can read it");
        return;
    }
    if (size > static_cast<long long>(kMytempsSize))
        findings.warning(kConfigName, counted(size, "byte", "bytes") + ", longer than its record of " +
                                          std::to_string(kMytempsSize) +
                                          " bytes: the rest is not read, and the next save leaves it out");

    const mytemps rec = decodeMytemps(bytes);
    places.hostDir = fieldText(rec.tarqsdir);
    places.moduleDir = fieldText(rec.zolksdir);
    places.hostDirUsable = checkDirectory(fs, {"host game's", places.hostDir, kHostDirLimit}, findings);
    places.moduleDirUsable = checkDirectory(fs, {"module's", places.moduleDir, kModuleDirLimit}, findings);
    if (places.moduleDirUsable && !sameDirectory(fs.hostPath(places.moduleDir), fs.currentDir())) {
        const std::optional<std::string> here = fs.dosCurrentDir();
        findings.warning(kConfigName, "the module's directory " + places.moduleDir +
                                          " is not the directory the check runs in, " +
                                          (here ? *here : fs.currentDir()));
    }
}

}  // namespace zolk
