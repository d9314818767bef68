#include "bench_machine.h"

#include <stdlib.h>

#include <stdexcept>

#include "config/configfile.h"

namespace zolk::bench {

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zolkbench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string dosDirectory(const std::filesystem::path& dir) {
    std::string text = "C:";
    for (char c : dir.string()) text.push_back(c == '/' ? '\\' : c);
    return text + "\\";
}

namespace {
std::filesystem::path madeDirectory(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

BenchMachine::BenchMachine(const std::filesystem::path& root)
    : moduleDir(madeDirectory(root / "zolk")), hostDir(madeDirectory(root / "tarq")), fs(moduleDir.string()) {
    initmyt(&cfg);
    mytset(&cfg);
    setField(cfg.tarqsdir, dosDirectory(hostDir));
    setField(cfg.zolksdir, dosDirectory(moduleDir));
    if (!writeConfigFile(fs, "ZOLKVALS.CFG", cfg)) throw std::runtime_error("cannot write ZOLKVALS.CFG");
}

}  // namespace zolk::bench
