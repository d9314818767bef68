#include "scratch/scratch_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "platform/dosfs.h"

namespace zolk {

ScratchDir::ScratchDir() : ScratchDir(std::filesystem::temp_directory_path()) {}

ScratchDir::ScratchDir(const std::filesystem::path& under) {
    std::string pattern = (under / "zolk-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory under " + under.string());
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::dos() const { return dosDirectoryOf(path_.string()); }

}  // namespace zolk
