#include "check/census_room.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <limits>
#include <string>

namespace zolk {

namespace {

constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

// A figure of a line "Name:   123 kB" of a /proc file, in bytes.
std::optional<std::uint64_t> procFigure(const char* file, const std::string& name) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name + ":")) return std::stoull(line.substr(name.size() + 1)) * 1024;
    return std::nullopt;
}

std::optional<std::uint64_t> numberIn(const std::string& file) {
    std::ifstream in(file);
    std::string text;
    if (!(in >> text) || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoull(text);
}

// What is left under a soft limit of the process, by the figure of
// /proc/self/status that the limit counts.
std::uint64_t leftUnder(int resource, const char* counted) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kNoLimit;
    const std::uint64_t used = procFigure("/proc/self/status", counted).value_or(0);
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// What is left under the memory limit of the control group (version 2)
// the process runs in.
std::uint64_t leftInGroup() {
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    if (!std::getline(groups, line) || !line.starts_with("0::")) return kNoLimit;
    const std::string dir = "/sys/fs/cgroup" + line.substr(3);
    const std::optional<std::uint64_t> most = numberIn(dir + "/memory.max");  // "max" when there is none
    const std::optional<std::uint64_t> used = numberIn(dir + "/memory.current");
    if (!most) return kNoLimit;
    return *most > used.value_or(0) ? *most - used.value_or(0) : 0;
}

}  // namespace

std::uint64_t memoryAvailable() {
    std::uint64_t available = kNoLimit;
    if (const std::optional<std::uint64_t> system = procFigure("/proc/meminfo", "MemAvailable")) {
        available = *system;
    } else if (struct sysinfo info{}; ::sysinfo(&info) == 0) {
        // Without /proc: the free memory and buffers, leaving out the file
        // cache that could be given up.
        available = (std::uint64_t{info.freeram} + info.bufferram) * info.mem_unit;
    }
    return std::min({available, leftUnder(RLIMIT_AS, "VmSize"), leftUnder(RLIMIT_DATA, "VmData"), leftInGroup()});
}

std::optional<std::uint64_t> holeBytes(int fd, std::uint64_t size) {
    std::uint64_t data = 0;
    for (off_t at = 0; static_cast<std::uint64_t>(at) < size;) {
        const off_t start = ::lseek(fd, at, SEEK_DATA);
        if (start < 0) {
            if (errno == ENXIO) break;  // only a hole from here to the end
            return std::nullopt;
        }
        const off_t end = ::lseek(fd, start, SEEK_HOLE);
        if (end < 0) return std::nullopt;
        data += static_cast<std::uint64_t>(end - start);
        at = end;
    }
    ::lseek(fd, 0, SEEK_SET);
    return size - std::min(size, data);
}

}  // namespace zolk
