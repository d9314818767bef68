#include "scratch/scratch_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "platform/dos_names.h"
#include "platform/dosfs.h"

namespace zolk {

ScratchDir::ScratchDir() : ScratchDir(std::filesystem::temp_directory_path()) {}

ScratchDir::ScratchDir(const std::filesystem::path& under) {
    // A name that DOS can take (eight characters, no extension), so that
    // only a directory made for it meets the warning about such names.
    std::string pattern = (under / "ZKXXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory under " + under.string());
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::dos() const { return dosDirectoryOf(path_.string()); }

std::string ScratchDir::dosCurrent() const { return dosCapitals(dos()); }

}  // namespace zolk
