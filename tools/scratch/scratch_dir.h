#pragma once
// A directory of its own under the place for temporary files, removed with
// everything in it when it goes: for the tests, the benchmark and the
// pictures, which all run the program on files they lay out themselves.
#include <filesystem>
#include <string>

namespace zolk {

class ScratchDir {
public:
    ScratchDir();
    explicit ScratchDir(const std::filesystem::path& under);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The directory in DOS form with a final backslash: "C:\tmp\zolk-1\".
    std::string dos() const;
    // The same as DOS gives it while it is the current directory, in
    // capitals: "C:\TMP\ZOLK-1\".
    std::string dosCurrent() const;

private:
    std::filesystem::path path_;
};

}  // namespace zolk
