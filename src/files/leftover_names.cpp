#include "files/leftover_names.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "platform/dosfs.h"

namespace zolk {

namespace {

constexpr std::string_view kStagingMark = ".zolknew-";

// The process number that a staging name carries; 0 when the rest of the
// name is no process number.
pid_t writerOf(std::string_view digits) {
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return static_cast<pid_t>(std::stoi(std::string(digits)));
}

}  // namespace

std::string keptCopyOf(const std::string& target) { return target + ".zolkold"; }

bool offeredBack(const struct stat& copy, const std::string& target) {
    struct stat file;
    return S_ISREG(copy.st_mode) && ::stat(target.c_str(), &file) == 0 &&
           (copy.st_uid == 0 || copy.st_uid == ::geteuid() || copy.st_uid == file.st_uid);
}

std::string stagingOf(const std::string& target) {
    return target + std::string(kStagingMark) + std::to_string(::getpid());
}

std::vector<StagingName> stagingNamesOf(const std::string& target) {
    const std::filesystem::path path(target);
    const std::string directory = path.parent_path().empty() ? "/" : path.parent_path().string();
    const std::string prefix = path.filename().string() + std::string(kStagingMark);
    std::vector<StagingName> found;
    for (const std::string& name : directoryEntries(directory)) {
        if (!name.starts_with(prefix)) continue;
        const pid_t writer = writerOf(std::string_view(name).substr(prefix.size()));
        const bool abandoned = writer > 0 && (writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH));
        found.push_back({(directory == "/" ? "" : directory) + "/" + name, writer, abandoned});
    }
    return found;
}

}  // namespace zolk
