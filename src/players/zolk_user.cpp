/*
 * Converts the module's 130-byte player record to and from zolkUser, field by field in the order
 * eachField lists, and reads and sets the player name. playerName and storedPlayerName both go
 * through nameIn, so a decoded record and its raw bytes yield the same name. normaliseName is what
 * a read applies to a record before it is used.
 */
#include "players/zolk_user.h"

#include <algorithm>
#include <cstring>

#include "config/mytemps.h"
#include "files/trim.h"
#include "platform/le_record.h"

namespace zolk {

// The stored order of the fields.
template <typename Rec, typename Visit>
constexpr void eachField(Rec& rec, Visit& visit) {
    // The length here is a 16-bit field, unlike the host record's single byte; the checks below
    // rely on it lying at offset 0 with the name at 2.
    visit(rec.lreal_names);
    visit(rec.real_names);
    visit(rec.WashroomYet);
    visit(rec.GambledYet);
    visit(rec.HadDrink);
    visit(rec.HadFlatBeer);
    visit(rec.TalkedTris);
    visit(rec.trained);
    visit(rec.hadspecial);
    visit(rec.hadvegg);
    visit(rec.vLisa);
    visit(rec.vLan);
    visit(rec.deeddone);
    visit(rec.Joust);
    visit(rec.savedpr);
    visit(rec.d.da_year);
    visit(rec.d.da_day);
    visit(rec.d.da_mon);
    visit(rec.ZolkExp);
    visit(rec.ZolkGold);
    visit(rec.BankGold);
    visit(rec.Strength);
    visit(rec.Defence);
    visit(rec.skill);
}

static_assert(le::storedSize<zolkUser>() == kZolkUserSize, "the module player record is 130 bytes");

namespace {

constexpr std::size_t kNameWidth = sizeof(zolkUser::real_names);
constexpr std::size_t kNameAt = le::storedOffset(&zolkUser::real_names);
// storedPlayerName depends on this: it reads the length with getI16 at byte 0 and the name from
// byte 2.
static_assert(le::storedOffset(&zolkUser::lreal_names) == 0 && kNameAt == 2, "the name follows its length");

// The characters before the first zero byte, at most length of them.
std::string_view nameIn(const char* field, int length) {
    // Example: a length of -3 reads nothing and 70 reads at most 50 bytes; strnlen then stops
    // earlier at any zero byte within that.
    const auto most = static_cast<std::size_t>(std::clamp<int>(length, 0, static_cast<int>(kNameWidth)));
    return {field, ::strnlen(field, most)};
}

}  // namespace

ZolkUserBytes encodeZolkUser(const zolkUser& rec) { return le::encodeFields<kZolkUserSize>(rec); }

zolkUser decodeZolkUser(const std::uint8_t* bytes) { return le::decodeFields<zolkUser>(bytes); }

std::string playerName(const zolkUser& rec) { return std::string(nameIn(rec.real_names, rec.lreal_names)); }

std::string_view storedPlayerName(const std::uint8_t* bytes) {
    return nameIn(reinterpret_cast<const char*>(bytes + kNameAt), le::getI16(bytes));
}

void normaliseName(zolkUser& rec) {
    // A length below 0, or of 50 and more, cuts nothing: there is no byte behind the field to cut
    // at.
    if (rec.lreal_names >= 0 && static_cast<std::size_t>(rec.lreal_names) < kNameWidth)
        rec.real_names[rec.lreal_names] = '\0';
    // A name may fill its field with no zero byte behind it: trimmed in a
    // buffer one byte longer, then put back whole.
    char name[kNameWidth + 1];
    std::memcpy(name, rec.real_names, kNameWidth);
    // The extra zero byte stops trim at the field's end when all 50 bytes are characters; only the
    // first 50 bytes go back, and lreal_names is not touched.
    name[kNameWidth] = '\0';
    trim(name);
    std::memcpy(rec.real_names, name, kNameWidth);
}

void setPlayerName(zolkUser& rec, const char* name) {
    setField(rec.real_names, name);
    // The length is counted from the field as stored, not from name, so a name cut to fit gets the
    // length of what was kept.
    rec.lreal_names = static_cast<std::int16_t>(std::strlen(rec.real_names));
}

}  // namespace zolk
