// The module's "4THPARTY.DAT". Input: one byte for the length of a path
// (0 to 60), the path, one byte for the length of a name (0 to 60), the name,
// then the whole content of the list.
//
// The listing numbers every pair of data lines up to nine, and leaves the
// file as it was. Selecting entry n gives data line 2n - 1, trimmed, or
// leaves the buffer alone when there is none. An entry installed goes on top
// of the list's bytes as they stand; a confirmed removal of it takes it out
// again, and with no other path line naming the same file (any letter case,
// trailing blanks ignored; a blank path names none) and a name that is no
// comment line, gives the old list back byte for byte. The side copy is gone after each.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "config/configfile.h"
#include "fourth/fourth_list.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/fuzz_machine.h"
#include "support/text_model.h"

using namespace zolk;

namespace {

std::string oneLineFrom(fuzz::FuzzInput& in) {
    std::string text = in.bytes(in.byte() % 61);
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == fuzz::kCtrlZ || c == '\0') c = '_';
    return text;
}

void checkListing(fuzz::FuzzMachine& machine, const std::string& old, const std::vector<std::string>& dataLines) {
    const int listed = ShowOtherOptions(machine.dos, "");
    FUZZ_CHECK(listed == static_cast<int>(std::min<std::size_t>(9, dataLines.size() / 2)));
    FUZZ_CHECK(fuzz::readBytes(fuzz::scratchDir() / "4THPARTY.DAT") == old);
}

void checkSelection(fuzz::FuzzMachine& machine, const std::vector<std::string>& dataLines) {
    const std::string untouched = "untouched";
    for (const char selectnum : std::string("0123456789a")) {
        std::string otherfile = untouched;
        GetNameOfOther(machine.dos, otherfile, selectnum);
        const int n = selectnum >= '1' && selectnum <= '9' ? selectnum - '0' : 0;
        std::string expected = untouched;
        if (n > 0 && dataLines.size() >= static_cast<std::size_t>(2 * n - 1)) {
            expected = fuzz::withoutLineEnd(dataLines[static_cast<std::size_t>(2 * n - 2)]);
        }
        FUZZ_CHECK(otherfile == expected);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::string path = oneLineFrom(in);
    const std::string name = oneLineFrom(in);
    const std::string old = in.rest();

    fuzz::FuzzMachine machine;
    mytemps cfg{};
    initmyt(&cfg);
    FUZZ_CHECK(writeConfigFile(machine.fs, "ZOLKVALS.CFG", cfg));
    const auto list = fuzz::scratchDir() / "4THPARTY.DAT";
    const auto sideCopy = fuzz::scratchDir() / "4THPARTY.DAX";
    fuzz::writeBytes(list, old);

    const std::vector<std::string> oldLines = fuzz::linePieces(fuzz::textModeRead(old), std::string::npos);
    std::vector<std::string> dataLines;
    for (const std::string& line : oldLines)
        if (!line.starts_with("//")) dataLines.push_back(line);
    for (const std::string& line : oldLines) FUZZ_CHECK(NotRem(line) == (line.starts_with("//") ? 0 : 1));
    checkListing(machine, old, dataLines);
    checkSelection(machine, dataLines);

    machine.keys.enter();  // the pause after the add
    Install4th(machine.dos, (path + "\n").c_str(), (name + "\n").c_str());
    const std::string installed = fuzz::textModeWritten(path + "\n" + name + "\n") + old;
    FUZZ_CHECK(fuzz::readBytes(list) == installed);
    FUZZ_CHECK(!std::filesystem::exists(sideCopy));
    // A path or a name that reads as a comment makes no entry the listing
    // pairs as it was typed: the removal takes the entry as the listing
    // pairs it, and keeps every comment line where it stands.
    if (path.empty() || path.starts_with("//") || name.starts_with("//")) return 0;

    machine.keys.type("Y").enter();
    Remove4th(machine.dos, path, 1);
    FUZZ_CHECK(!std::filesystem::exists(sideCopy));
    FUZZ_CHECK(machine.keys.keysLeft() == 0);
    const std::string_view file = fuzz::withoutLineEnd(path);
    bool oldHasPath = false;
    // Every path line the removal compares: the odd data lines of the whole
    // file, a Ctrl-Z inside it no end.
    std::vector<std::string> allDataLines;
    for (const std::string& line : fuzz::rawLinePieces(old, std::string::npos))
        if (const std::string shown = fuzz::withoutReturns(line); !shown.starts_with("//")) allDataLines.push_back(shown);
    for (std::size_t i = 0; i < allDataLines.size(); i += 2)
        oldHasPath = oldHasPath || (!file.empty() && fuzz::sameAnyCase(fuzz::withoutLineEnd(allDataLines[i]), file));
    if (!oldHasPath) FUZZ_CHECK(fuzz::readBytes(list) == old);
    return 0;
}
