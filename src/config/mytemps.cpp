/*
 * Gives the stored order of the configuration record's fields, and encodes or decodes the whole
 * record through the le helpers. The static_assert checks that the stored size equals
 * kMytempsSize, so a change to the fields that alters the size stops the build.
 */
#include "config/mytemps.h"

#include "platform/le_record.h"

namespace zolk {

// The stored order of the fields.
template <typename Rec, typename Visit>
constexpr void eachField(Rec& rec, Visit& visit) {
    // The order here is the order in the file. Moving or inserting a field shifts every field
    // after it for any program that reads the file.
    visit(rec.rate);
    visit(rec.otherFile);
    visit(rec.expertMode);
    visit(rec.names);
    visit(rec.thefile);
    visit(rec.nodenum);
    visit(rec.real_names);
    visit(rec.theoptions);
    visit(rec.theplace);
    visit(rec.tarqsdir);
    visit(rec.zolksdir);
    visit(rec.TempInt0);
    visit(rec.TempInt1);
    visit(rec.TempInt2);
    visit(rec.TempInt3);
    visit(rec.TempStr0);
    visit(rec.TempStr1);
    visit(rec.TempStr2);
    visit(rec.TempStr3);
    visit(rec.TempDbl0);
    visit(rec.TempDbl1);
    visit(rec.TempDbl2);
    visit(rec.TempDbl3);
    visit(rec.disableLoad);
    visit(rec.mailUserResults);
    visit(rec.useDropFile);
    visit(rec.gotfairy);
    visit(rec.nshowstart);
    visit(rec.nshowend);
    // All 160 reserved bytes travel through unchanged.
    visit(rec.reservedBlock);
    visit(rec.accnum);
    visit(rec.varfile);
}

static_assert(le::storedSize<mytemps>() == kMytempsSize, "the configuration record is 1112 bytes");

MytempsBytes encodeMytemps(const mytemps& rec) { return le::encodeFields<kMytempsSize>(rec); }

mytemps decodeMytemps(const MytempsBytes& bytes) { return le::decodeFields<mytemps>(bytes.data()); }

}  // namespace zolk
