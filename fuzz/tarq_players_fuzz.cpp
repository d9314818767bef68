// The lookup in the host game's "player.dat". Input: one byte for the
// length of the name looked for (0 to 49), that name, then the whole
// content of the file.
//
// Every whole record decodes and encodes back to its bytes. The lookup
// returns the first whole record whose player name equals the name looked
// for, ignoring case and trailing spaces and line ends; when none does, the
// supplied record with an empty nickname, after the note and one pause. The
// lock is never left behind.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "config/mytemps.h"
#include "players/tarq_lookup.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/fuzz_machine.h"
#include "support/text_model.h"

using namespace zolk;

namespace {

std::string asText(const TarquserBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The first characters of the 50-character field at 22, as many as the
// length byte at 21 says, at most 50.
std::string storedPlayerName(const std::string& record) {
    return record.substr(22, std::min<std::size_t>(static_cast<std::uint8_t>(record[21]), 50));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::string name = in.bytes(in.byte() % 50);
    const std::string content = in.rest();
    const std::size_t records = content.size() / kTarquserSize;

    mytemps cfg{};
    setField(cfg.real_names, name.c_str());
    const std::string_view wanted = fuzz::withoutLineEnd(cfg.real_names);

    std::string expected;  // the bytes of the record to be found, if one is
    for (std::size_t n = 0; n < records; ++n) {
        const std::string record = content.substr(n * kTarquserSize, kTarquserSize);
        const tarquser rec = decodeTarquser(reinterpret_cast<const std::uint8_t*>(record.data()));
        FUZZ_CHECK(asText(encodeTarquser(rec)) == record);
        if (expected.empty() && fuzz::sameAnyCase(fuzz::withoutLineEnd(storedPlayerName(record)), wanted))
            expected = record;
    }

    fuzz::writeBytes(fuzz::scratchDir() / "PLAYER.DAT", content);
    fuzz::FuzzMachine machine;
    machine.keys.enter();  // for the pause after the note
    tarquser supplied{};
    supplied.lnames = 7;
    std::memcpy(supplied.names, "Someone", 7);
    supplied.gold = 424242;
    const tarquser result = gettarqstats(machine.dos, &cfg, fieldText(cfg.real_names), supplied);
    FUZZ_CHECK(!std::filesystem::exists(fuzz::scratchDir() / "PLAYER.DAX"));
    FUZZ_CHECK(!std::filesystem::exists(fuzz::scratchDir() / "player.daX"));
    if (!expected.empty()) {
        FUZZ_CHECK(asText(encodeTarquser(result)) == expected);
        FUZZ_CHECK(machine.keys.keysRead() == 0);
    } else {
        FUZZ_CHECK(result.lnames == 0 && result.names[0] == '\0');
        FUZZ_CHECK(result.gold == supplied.gold);
        FUZZ_CHECK(machine.keys.keysRead() == 1);
    }
    return 0;
}
