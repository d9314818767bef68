/*
 * Checks how an operator's edits are merged into a player record that another program may have
 * rewritten since it was read. Each merge takes three records: the one read, the one shown after
 * the operator's changes, and the one the file holds now. hasChanges decides from the first two
 * whether anything counts as an edit. mergeChanges copies the edited fields onto the file's
 * record. Results are compared as encoded bytes, so NaN and negative zero are compared bit for
 * bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "players/player_fixtures.h"
#include "players/record_merge.h"

// The operator's changes against the player as read, put into the record
// as another program left it meanwhile.
namespace zolk::test {
namespace {

using Change = std::function<void(zolkUser&)>;

// Defence at -0.0 and skill at NaN compare equal, or unequal to themselves, under ==. The cases
// below show that the merge goes by the stored bits instead.
TEST(RecordMerge, TakesTheOperatorsChangesAndKeepsEveryOtherFieldAsTheFileHoldsIt) {
    zolkUser read = modulePlayer("Bob", 15400);
    read.GambledYet = 5;
    read.Joust = 3;
    read.Defence = -0.0;
    read.skill = std::numeric_limits<double>::quiet_NaN();
    // Gives a copy of the record as read with one change applied, so every case starts from the
    // same base.
    const auto changed = [&](const Change& change) {
        zolkUser rec = read;
        change(rec);
        return rec;
    };
    // What a node did meanwhile: more experience, a flag, a date.
    const zolkUser inFile = changed([](zolkUser& r) {
        r.ZolkExp = 20000;
        r.vLan = 1;
        r.d = date{1997, 1, 2};
    });
    // Each case has an operator change. It says whether hasChanges must report it, and what the
    // merged record should hold beyond the node's own changes.
    const struct {
        const char* what;
        Change operatorChange;
        bool counts;    // as a change of the player
        Change expect;  // on the record in the file
    } cases[] = {
        {"nothing", [](zolkUser&) {}, false, [](zolkUser&) {}},
        {"a flag", [](zolkUser& r) { r.HadDrink = 1; }, true, [](zolkUser& r) { r.HadDrink = 1; }},
        {"a flag stored as 5 toggled twice reads yes again", [](zolkUser& r) { r.GambledYet = 1; }, false,
         [](zolkUser&) {}},
        {"a flag stored as 5 toggled once", [](zolkUser& r) { r.GambledYet = 0; }, true,
         [](zolkUser& r) { r.GambledYet = 0; }},
        {"the same field as the node: the operator's value", [](zolkUser& r) { r.ZolkExp = 1; }, true,
         [](zolkUser& r) { r.ZolkExp = 1; }},
        {"another real", [](zolkUser& r) { r.BankGold = 99; }, true, [](zolkUser& r) { r.BankGold = 99; }},
        {"zero for a negative zero", [](zolkUser& r) { r.Defence = 0.0; }, true, [](zolkUser& r) { r.Defence = 0.0; }},
        {"a NaN left alone", [](zolkUser& r) { r.skill = std::numeric_limits<double>::quiet_NaN(); }, false,
         [](zolkUser&) {}},
        {"the turns", [](zolkUser& r) { r.Joust = -3; }, true, [](zolkUser& r) { r.Joust = -3; }},
        {"the name goes whole, with its length", [](zolkUser& r) { setPlayerName(r, "Bo"); }, true,
         [](zolkUser& r) { setPlayerName(r, "Bo"); }},
        {"the same name with another length", [](zolkUser& r) { r.lreal_names = 5; }, true,
         [](zolkUser& r) { r.lreal_names = 5; }},
    };
    // For each case, the expected record is the node's version plus only the operator's change.
    // With no change, the node's experience, vLan and date must come through untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const zolkUser shown = changed(c.operatorChange);
        EXPECT_EQ(hasChanges(read, shown), c.counts);
        zolkUser expected = inFile;
        c.expect(expected);
        EXPECT_EQ(bytesOf(mergeChanges(read, shown, inFile)), bytesOf(expected));
    }
}

// Every field that the editor changes is taken, each on its own.
TEST(RecordMerge, EveryEditableFieldIsTaken) {
    const zolkUser read = modulePlayer("Ann", 1);
    // read serves as both the record read and the file's record, so only the shown copy differs.
    // Any field left out of the merge would keep its old value and fail here.
    for (std::int16_t zolkUser::*flag :
         {&zolkUser::WashroomYet, &zolkUser::GambledYet, &zolkUser::HadDrink, &zolkUser::HadFlatBeer,
          &zolkUser::TalkedTris, &zolkUser::trained, &zolkUser::hadspecial, &zolkUser::hadvegg, &zolkUser::vLisa,
          &zolkUser::vLan, &zolkUser::deeddone, &zolkUser::savedpr}) {
        zolkUser shown = read;
        shown.*flag = 1;
        EXPECT_EQ(mergeChanges(read, shown, read).*flag, 1);
    }
    // 42 differs from every starting value modulePlayer gives these reals: exp is 1 and the rest
    // are 0.
    for (double zolkUser::*real : {&zolkUser::ZolkExp, &zolkUser::ZolkGold, &zolkUser::BankGold, &zolkUser::Strength,
                                   &zolkUser::Defence, &zolkUser::skill}) {
        zolkUser shown = read;
        shown.*real = 42;
        EXPECT_EQ(mergeChanges(read, shown, read).*real, 42);
    }
}

}  // namespace
}  // namespace zolk::test
