/*
 * Builds the benchmark machine: it creates the module and host directories under the root, fills a
 * default configuration, and points its two directory fields at them in DOS form. It then writes
 * that configuration through the machine's DosFs.
 */
#include "bench_machine.h"


#include <stdexcept>

#include "config/configfile.h"
#include "files/board_files.h"

namespace zolk::bench {

namespace {
std::filesystem::path madeDirectory(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

// fs is built from moduleDir.string(), which works only because moduleDir is declared, and so
// initialised, before fs.
BenchMachine::BenchMachine(const std::filesystem::path& root)
    : moduleDir(madeDirectory(root / "zolk")), hostDir(madeDirectory(root / "tarq")), fs(moduleDir.string()) {
    initmyt(&cfg);
    mytset(&cfg);
    setField(cfg.tarqsdir, dosDirectoryOf(hostDir.string()));
    setField(cfg.zolksdir, dosDirectoryOf(moduleDir.string()));
    if (!writeConfigFile(fs, kConfigFile.name, cfg))
        throw std::runtime_error(std::string("cannot write ") + kConfigFile.name);
}

}  // namespace zolk::bench
