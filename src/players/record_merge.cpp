#include "players/record_merge.h"

#include <cstdint>
#include <cstring>

namespace zolk {

namespace {

constexpr std::int16_t zolkUser::*kFlags[] = {
    &zolkUser::WashroomYet, &zolkUser::GambledYet, &zolkUser::HadDrink, &zolkUser::HadFlatBeer,
    &zolkUser::TalkedTris,  &zolkUser::trained,    &zolkUser::hadspecial, &zolkUser::hadvegg,
    &zolkUser::vLisa,       &zolkUser::vLan,       &zolkUser::deeddone,  &zolkUser::savedpr,
};
constexpr double zolkUser::*kReals[] = {
    &zolkUser::ZolkExp,  &zolkUser::ZolkGold, &zolkUser::BankGold,
    &zolkUser::Strength, &zolkUser::Defence,  &zolkUser::skill,
};

bool nameChanged(const zolkUser& asRead, const zolkUser& shown) {
    return asRead.lreal_names != shown.lreal_names ||
           std::memcmp(asRead.real_names, shown.real_names, sizeof shown.real_names) != 0;
}
bool flagChanged(const zolkUser& asRead, const zolkUser& shown, std::int16_t zolkUser::*flag) {
    return (asRead.*flag != 0) != (shown.*flag != 0);
}
// Compared as stored, so that a value the screen cannot tell apart (a
// negative zero, a NaN) counts as changed only when its bytes are.
bool realChanged(const zolkUser& asRead, const zolkUser& shown, double zolkUser::*real) {
    return std::memcmp(&(asRead.*real), &(shown.*real), sizeof(double)) != 0;
}

// Copies into to, from shown, every field that the operator changed; the
// number of fields copied.
int takeChanges(const zolkUser& asRead, const zolkUser& shown, zolkUser& to) {
    int taken = 0;
    if (nameChanged(asRead, shown)) {
        to.lreal_names = shown.lreal_names;
        std::memcpy(to.real_names, shown.real_names, sizeof to.real_names);
        ++taken;
    }
    if (asRead.Joust != shown.Joust) {
        to.Joust = shown.Joust;
        ++taken;
    }
    for (const auto flag : kFlags)
        if (flagChanged(asRead, shown, flag)) {
            to.*flag = shown.*flag;
            ++taken;
        }
    for (const auto real : kReals)
        if (realChanged(asRead, shown, real)) {
            to.*real = shown.*real;
            ++taken;
        }
    return taken;
}

}  // namespace

bool hasChanges(const zolkUser& asRead, const zolkUser& shown) {
    zolkUser scratch = asRead;
    return takeChanges(asRead, shown, scratch) > 0;
}

zolkUser mergeChanges(const zolkUser& asRead, const zolkUser& shown, const zolkUser& inFile) {
    zolkUser merged = inFile;
    takeChanges(asRead, shown, merged);
    return merged;
}

}  // namespace zolk
