#include "bench_machine.h"


#include <stdexcept>

#include "config/configfile.h"

namespace zolk::bench {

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
    setField(cfg.tarqsdir, dosDirectoryOf(hostDir.string()));
    setField(cfg.zolksdir, dosDirectoryOf(moduleDir.string()));
    if (!writeConfigFile(fs, "ZOLKVALS.CFG", cfg)) throw std::runtime_error("cannot write ZOLKVALS.CFG");
}

}  // namespace zolk::bench
