// The configuration record and its file. Input: the whole content of
// "ZOLKVALS.CFG". Its first 1112 bytes decode and encode back to themselves;
// gettemps reads them, or ends the program with status 0 for a shorter file;
// savetemps writes back exactly the bytes that were read.
#include <algorithm>
#include <cstdint>
#include <string>

#include "config/configfile.h"
#include "platform/program_end.h"
#include "support/fuzz_check.h"
#include "support/fuzz_machine.h"

using namespace zolk;

namespace {

std::string asText(const MytempsBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const bool whole = size >= kMytempsSize;
    const std::string record = content.substr(0, kMytempsSize);
    if (whole) {
        MytempsBytes bytes;
        std::copy(data, data + kMytempsSize, bytes.begin());
        FUZZ_CHECK(encodeMytemps(decodeMytemps(bytes)) == bytes);
    }

    const auto file = fuzz::scratchDir() / "ZOLKVALS.CFG";
    fuzz::writeBytes(file, content);
    fuzz::FuzzMachine machine;
    machine.keys.enter();  // for the pause after an error
    mytemps rec;
    try {
        rec = gettemps(machine.dos, kCurrentDirectory);
    } catch (const ProgramEnd& end) {
        FUZZ_CHECK(!whole);
        FUZZ_CHECK(end.status == 0);
        FUZZ_CHECK(machine.keys.keysRead() == 1);  // the pause before the end
        FUZZ_CHECK(fuzz::readBytes(file) == content);
        return 0;
    }
    FUZZ_CHECK(whole);
    FUZZ_CHECK(machine.keys.keysRead() == 0);
    FUZZ_CHECK(asText(encodeMytemps(rec)) == record);

    savetemps(machine.dos, rec);
    FUZZ_CHECK(fuzz::readBytes(file) == record);
    return 0;
}
