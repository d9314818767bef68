/*
 * Converts the host player record between its 236 stored bytes and the tarquser struct. The visit
 * list in eachField gives the stored order that the le codec works from for size, offsets,
 * encoding and decoding, so the struct's in-memory layout and padding play no part. Two static
 * checks tie that order to the constants that the raw name search in the header reads.
 */
#include "players/tarq_user.h"

#include <algorithm>

#include "platform/le_record.h"

namespace zolk {

// The stored order of the fields.
template <typename Rec, typename Visit>
constexpr void eachField(Rec& rec, Visit& visit) {
    // Reordering, adding or dropping a visit changes the stored layout; the size check below then
    // fails unless the total is still 236.
    visit(rec.lnames);
    visit(rec.names);
    visit(rec.lreal_names);
    visit(rec.real_names);
    visit(rec.hit_points);
    visit(rec.bad);
    visit(rec.rate);
    visit(rec.hit_max);
    visit(rec.weapon_num);
    visit(rec.lweapon);
    visit(rec.weapon);
    visit(rec.seen_master);
    visit(rec.fights_left);
    visit(rec.human_left);
    visit(rec.gold);
    visit(rec.bank);
    visit(rec.def);
    visit(rec.strength);
    visit(rec.charm);
    visit(rec.seen_dragon);
    visit(rec.seen_violet);
    visit(rec.level);
    visit(rec.time);
    visit(rec.larm);
    visit(rec.arm);
    visit(rec.arm_num);
    visit(rec.dead);
    visit(rec.inn);
    visit(rec.gem);
    visit(rec.exp);
    visit(rec.sex);
    visit(rec.seen_bard);
    visit(rec.last_alive_time);
    visit(rec.lays);
    visit(rec.why);
    visit(rec.on_now);
    visit(rec.m_time);
    visit(rec.ltime_on);
    visit(rec.time_on);
    visit(rec.theclass);
    visit(rec.extra);
    visit(rec.llove);
    visit(rec.love);
    visit(rec.married);
    visit(rec.kids);
    visit(rec.king);
    visit(rec.skillw);
    visit(rec.skillm);
    visit(rec.skillt);
    visit(rec.levelw);
    visit(rec.levelm);
    visit(rec.levelt);
    visit(rec.inn_random);
    visit(rec.married_to);
    visit(rec.v1);
    visit(rec.v2);
    visit(rec.v3);
    visit(rec.v4);
    visit(rec.v5);
    visit(rec.new_stat1);
    visit(rec.new_stat2);
    visit(rec.new_stat3);
}

static_assert(le::storedSize<tarquser>() == kTarquserSize, "the host player record is 236 bytes");

// storedHostPlayerName reads these offsets without decoding, so the visit order must put them
// there: lnames (1 byte) and names (20 bytes) come first, so the length byte is at 1 + 20 = 21 and
// the name at 22.
static_assert(le::storedOffset(&tarquser::lreal_names) == kHostNameLengthAt &&
                  le::storedOffset(&tarquser::real_names) == kHostNameAt,
              "the player name follows its length byte at offset 21");

TarquserBytes encodeTarquser(const tarquser& rec) { return le::encodeFields<kTarquserSize>(rec); }

// bytes must hold at least kTarquserSize bytes: a whole stored record.
tarquser decodeTarquser(const std::uint8_t* bytes) { return le::decodeFields<tarquser>(bytes); }

}  // namespace zolk
