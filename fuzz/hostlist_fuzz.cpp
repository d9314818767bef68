// The module's entry in the host's "3RDPARTY.DAT". Input: one byte for the
// length of the module's directory (0 to 40), the directory, then the whole
// content of the list.
//
// The add puts the command line and the title on top of the list's bytes as
// they stand; a confirmed removal then takes out exactly the lines that
// start an entry (the command line, in any case, as text mode shows the
// line) with the line after each, and copies the line after those two
// unread, every kept line as it stands; with no such line in the old list,
// add and removal together give the old list back byte for byte. The side
// copy is gone after each.
#include <cstdint>
#include <string>
#include <vector>

#include "config/configfile.h"
#include "files/list_rewrite.h"
#include "hostlist/hostlist.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/fuzz_machine.h"
#include "support/text_model.h"

using namespace zolk;

namespace {

const std::string kTitle = "`1T`9a`3r`%q Z`3o`9l`1k`2 ver 1.17! `1TARQ IGMs\n";

std::string removed(const std::vector<std::string>& lines, const std::string& lookfer) {
    std::string kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (fuzz::beginsWithAnyCase(fuzz::withoutReturns(lines[i]), lookfer)) {
            i += 2;  // the title goes with it; the line after is kept unread
            if (i >= lines.size()) break;
        }
        kept += lines[i];
    }
    return kept;
}

std::string directoryFrom(fuzz::FuzzInput& in) {
    std::string dir = in.bytes(in.byte() % 41);
    for (char& c : dir)
        if (c == '\n' || c == '\r' || c == fuzz::kCtrlZ || c == '\0') c = '_';
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::string zolksdir = directoryFrom(in);
    const std::string old = in.rest();
    const std::string line1 = zolksdir + "ZOLK.EXE *\n";

    fuzz::FuzzMachine machine;
    mytemps cfg{};
    initmyt(&cfg);
    // The list lies in the current directory.
    setField(cfg.zolksdir, zolksdir.c_str());
    FUZZ_CHECK(writeConfigFile(machine.fs, "ZOLKVALS.CFG", cfg));
    const auto list = fuzz::scratchDir() / "3RDPARTY.DAT";
    const auto sideCopy = fuzz::scratchDir() / "3RDPARTY.DAX";
    fuzz::writeBytes(list, old);

    machine.keys.enter();  // the pause after the add
    DatAdd(machine.dos, "", zolksdir.c_str());
    const std::string added = fuzz::textModeWritten(line1 + kTitle) + old;
    FUZZ_CHECK(fuzz::readBytes(list) == added);
    FUZZ_CHECK(!std::filesystem::exists(sideCopy));

    machine.keys.type("Y").enter();
    TakeOut(machine.dos);
    const std::string left = removed(fuzz::rawLinePieces(added, kListPieceChars), line1);
    FUZZ_CHECK(fuzz::readBytes(list) == left);
    FUZZ_CHECK(!std::filesystem::exists(sideCopy));
    bool oldHasEntry = false;
    for (const std::string& line : fuzz::rawLinePieces(old, kListPieceChars))
        oldHasEntry = oldHasEntry || fuzz::beginsWithAnyCase(fuzz::withoutReturns(line), line1);
    if (!oldHasEntry) FUZZ_CHECK(fuzz::readBytes(list) == old);
    FUZZ_CHECK(machine.keys.keysLeft() == 0);
    return 0;
}
