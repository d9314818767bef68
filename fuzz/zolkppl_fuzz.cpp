// The module's player file. Input: one byte for the length of a player name
// (0 to 49), that name, then the whole content of "ZOLKPPL.DAT".
//
// Every whole record decodes and encodes back to its bytes; the count is the
// number of whole records less one; each record reads back with its name
// normalised, and a number beyond them reads nothing; a record written back
// changes its own 130 bytes only; a confirmed delete keeps exactly the
// records of other names (names compared as the editor shows them: any
// letter case, without trailing blanks, CR and LF), in order, without the
// trailing piece. No side copy or lock is left behind.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "config/mytemps.h"
#include "players/player_names.h"
#include "players/zolk_file.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/fuzz_machine.h"
#include "support/text_model.h"

using namespace zolk;

namespace {

constexpr std::size_t kNameAt = 2, kNameWidth = 50;

std::string asText(const ZolkUserBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string recordBytes(const std::string& content, std::size_t n) {
    return content.substr(n * kZolkUserSize, kZolkUserSize);
}

int storedLength(const std::string& record) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(record[0]) | static_cast<std::uint8_t>(record[1]) << 8);
}

// The characters before the first zero byte, at most as many as the stored
// length says (below 0 counts as 0, above 50 as 50).
std::string storedName(const std::string& record) {
    const auto length = static_cast<std::size_t>(std::clamp(storedLength(record), 0, static_cast<int>(kNameWidth)));
    const std::string field = record.substr(kNameAt, kNameWidth);
    return field.substr(0, std::min(length, field.find('\0')));
}

// The record as a read gives it: the name cut at its length, and trailing
// spaces, CR and LF turned into zero bytes.
std::string normalised(std::string record) {
    const int length = storedLength(record);
    if (length >= 0 && length < static_cast<int>(kNameWidth)) record[kNameAt + static_cast<std::size_t>(length)] = '\0';
    std::size_t end = std::min(record.find('\0', kNameAt), kNameAt + kNameWidth);
    while (end > kNameAt && (record[end - 1] == ' ' || record[end - 1] == '\r' || record[end - 1] == '\n'))
        record[--end] = '\0';
    return record;
}

void checkNoSideCopy() { FUZZ_CHECK(!std::filesystem::exists(fuzz::scratchDir() / "ZOLKPPL.DAX")); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const std::string name = in.bytes(in.byte() % 50);
    const std::string content = in.rest();
    const std::size_t records = content.size() / kZolkUserSize;

    for (std::size_t n = 0; n < records; ++n) {
        const std::string record = recordBytes(content, n);
        const zolkUser rec = decodeZolkUser(reinterpret_cast<const std::uint8_t*>(record.data()));
        FUZZ_CHECK(asText(encodeZolkUser(rec)) == record);
        FUZZ_CHECK(playerName(rec) == storedName(record));
    }

    const auto file = fuzz::scratchDir() / "ZOLKPPL.DAT";
    fuzz::writeBytes(file, content);
    fuzz::FuzzMachine machine;
    mytemps cfg{};
    FUZZ_CHECK(getlastacc(machine.dos, &cfg) == static_cast<int>(records) - 1);
    checkNoSideCopy();

    zolkUser untouched{};
    untouched.Joust = 12345;
    for (int n = -1; n <= static_cast<int>(records); ++n) {
        zolkUser rec = untouched;
        const bool exists = n >= 0 && n < static_cast<int>(records);
        FUZZ_CHECK(getzolknum(machine.dos, &cfg, &rec, n) == (exists ? 0 : 1));
        const std::string expected =
            exists ? normalised(recordBytes(content, static_cast<std::size_t>(n))) : asText(encodeZolkUser(untouched));
        FUZZ_CHECK(asText(encodeZolkUser(rec)) == expected);
    }

    if (records > 0) {
        const std::size_t last = records - 1;
        zolkUser rec{};
        getzolknum(machine.dos, &cfg, &rec, static_cast<int>(last));
        const std::string before = recordBytes(content, last);
        const zolkUser inFile = decodeZolkUser(reinterpret_cast<const std::uint8_t*>(before.data()));
        // The editor's save of one changed field: that field is written into
        // the record where it lies, and no other byte of the file moves.
        if (samePlayerName(playerName(inFile), playerName(rec))) {
            zolkUser shown = rec;
            shown.Joust = static_cast<std::int16_t>(rec.Joust ^ 1);
            FUZZ_CHECK(saveChangedFields(machine.dos, &cfg, rec, shown, static_cast<int>(last)) == WriteBack::written);
            const std::string after = fuzz::readBytes(file);
            FUZZ_CHECK(after.size() == content.size());
            FUZZ_CHECK(after.compare(0, last * kZolkUserSize, content, 0, last * kZolkUserSize) == 0);
            FUZZ_CHECK(after.compare((last + 1) * kZolkUserSize, std::string::npos, content,
                                     (last + 1) * kZolkUserSize, std::string::npos) == 0);
            zolkUser saved = decodeZolkUser(reinterpret_cast<const std::uint8_t*>(after.data() + last * kZolkUserSize));
            FUZZ_CHECK(saved.Joust == shown.Joust);
            saved.Joust = inFile.Joust;
            FUZZ_CHECK(asText(encodeZolkUser(saved)) == before);
            checkNoSideCopy();
            fuzz::writeBytes(file, content);
        }
    }

    setField(cfg.real_names, name.c_str());
    std::string kept;
    for (std::size_t n = 0; n < records; ++n)
        if (!fuzz::sameAnyCase(fuzz::withoutLineEnd(storedName(recordBytes(content, n))),
                               fuzz::withoutLineEnd(cfg.real_names)))
            kept += recordBytes(content, n);
    machine.keys.type("Y ");  // the space answers the pause when no record had the name
    KillZolk(machine.dos, &cfg, fieldText(cfg.real_names));
    FUZZ_CHECK(fuzz::readBytes(file) == kept);
    checkNoSideCopy();
    return 0;
}
