#pragma once
// Whether a player file can be compared at all: the memory that its records
// would take, against what the machine gives the check, and the holes of a
// file that claims far more records than it holds.
#include <cstdint>
#include <optional>

namespace zolk {

// The bytes of memory this process can still take: what the system has
// available, within the process's limits and its control group's.
std::uint64_t memoryAvailable();

// The bytes of an open file that are holes, which hold no data and read as
// zeros; nothing when the file system cannot tell.
std::optional<std::uint64_t> holeBytes(int fd, std::uint64_t size);

}  // namespace zolk
