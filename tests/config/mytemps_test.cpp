/*
 * Checks the fixed-size byte image of the mytemps record and the two routines that fill a new one.
 * encodeMytemps lays every field at a set offset, with integers and doubles stored little-endian,
 * and decodeMytemps reads the image back. The tests pin those offsets and require that any byte
 * array survive decode then encode unchanged. initmyt and mytset are run on a record decoded from
 * all-0xAB bytes, so any field a routine does not write still shows 0xAB in the encoded image.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "config/configfile.h"
#include "config/mytemps.h"

namespace zolk {
namespace {

// Gives the same image for the same seed; each byte is the low eight bits of one mt19937 draw.
MytempsBytes bytesOf(std::uint32_t seed) {
    std::mt19937 random(seed);
    MytempsBytes bytes;
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// Reads from offset up to the first zero byte, so the text at offset must be terminated inside the
// array.
std::string textAt(const MytempsBytes& bytes, std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset));
}

TEST(MytempsLayout, EveryFieldLiesAtItsOffsetLittleEndian) {
    mytemps rec;
    rec.rate = 0x1234;
    rec.otherFile = 'o';
    rec.expertMode = 'e';
    setField(rec.names, "names");
    setField(rec.thefile, "thefile");
    setField(rec.nodenum, "node");
    setField(rec.real_names, "real");
    setField(rec.theoptions, "options");
    setField(rec.theplace, "place");
    setField(rec.tarqsdir, "C:\\DOORS\\TARQ\\");
    setField(rec.zolksdir, "C:\\DOORS\\ZOLK\\");
    rec.TempInt0 = -2;
    rec.TempInt1 = 0x0102;
    rec.TempInt2 = 0x0304;
    rec.TempInt3 = 0x0506;
    setField(rec.TempStr0, "s0");
    setField(rec.TempStr1, "s1");
    setField(rec.TempStr2, "s2");
    setField(rec.TempStr3, "s3");
    rec.TempDbl0 = 1.5;
    rec.TempDbl3 = -2.0;
    rec.disableLoad = 0x5A;
    rec.mailUserResults = 'm';
    rec.useDropFile = 0x7E;
    rec.gotfairy = 'g';
    rec.nshowstart = 0x0A0B;
    rec.nshowend = -1;
    // reservedBlock[i] is 200 - i, so its first byte, at offset 867, reads 200 and its last, at
    // 1026, reads 41.
    for (int i = 0; i < 160; ++i) rec.reservedBlock[i] = static_cast<std::uint8_t>(200 - i);
    setField(rec.accnum, "acc");
    setField(rec.varfile, "VARS.DAT");

    const MytempsBytes b = encodeMytemps(rec);
    // rate 0x1234 is stored low byte first: 0x34 at offset 0 and 0x12 at offset 1.
    EXPECT_EQ(b[0], 0x34);
    EXPECT_EQ(b[1], 0x12);
    EXPECT_EQ(b[2], 'o');
    EXPECT_EQ(b[3], 'e');
    const std::pair<std::size_t, const char*> texts[] = {
        {4, "names"}, {24, "thefile"}, {104, "node"}, {109, "real"}, {159, "options"}, {209, "place"},
        {259, "C:\\DOORS\\TARQ\\"}, {339, "C:\\DOORS\\ZOLK\\"}, {427, "s0"}, {527, "s1"}, {627, "s2"},
        {727, "s3"}, {1027, "acc"}, {1032, "VARS.DAT"},
    };
    // Each text must start exactly at its listed offset; names at 4 and thefile at 24, for
    // example, leave names 20 bytes.
    for (const auto& [offset, text] : texts) EXPECT_EQ(textAt(b, offset), text) << offset;
    // TempInt0 = -2 gives 0xFE 0xFF at 419 and 420, and TempInt1 to TempInt3 follow low byte
    // first. 858 is the top byte of TempDbl3 (-2.0), just before disableLoad at 859. nshowstart
    // 0x0A0B appears as 0x0B at 863, then 0x0A.
    const std::pair<std::size_t, std::uint8_t> singles[] = {
        {419, 0xFE}, {420, 0xFF}, {421, 0x02}, {422, 0x01}, {423, 0x04}, {424, 0x03}, {425, 0x06}, {426, 0x05},
        {833, 0xF8}, {834, 0x3F}, {858, 0xC0}, {859, 0x5A}, {860, 'm'}, {861, 0x7E}, {862, 'g'},
        {863, 0x0B}, {864, 0x0A}, {865, 0xFF}, {866, 0xFF}, {867, 200}, {1026, 41},
    };
    for (const auto& [offset, value] : singles) EXPECT_EQ(b[offset], value) << offset;
    for (std::size_t at = 827; at < 833; ++at) EXPECT_EQ(b[at], 0) << at;  // 1.5 is 0x3FF8000000000000

    // Decoding the image must give back the values set above, the negative integers and doubles
    // included.
    const mytemps back = decodeMytemps(b);
    EXPECT_EQ(back.rate, 0x1234);
    EXPECT_EQ(back.TempInt0, -2);
    EXPECT_EQ(back.TempDbl0, 1.5);
    EXPECT_EQ(back.TempDbl3, -2.0);
    EXPECT_EQ(back.nshowstart, 0x0A0B);
    EXPECT_EQ(back.nshowend, -1);
    EXPECT_STREQ(back.tarqsdir, "C:\\DOORS\\TARQ\\");
    EXPECT_STREQ(back.varfile, "VARS.DAT");
    EXPECT_EQ(back.reservedBlock[159], 41);
}

TEST(MytempsLayout, AnyBytesComeBackByteForByte) {
    // Arbitrary bytes include strings with no terminator and doubles of any bit pattern, so
    // decoding must keep every byte for encode to rebuild the same image.
    for (std::uint32_t seed : {1u, 2u, 3u, 1112u}) {
        const MytempsBytes bytes = bytesOf(seed);
        EXPECT_EQ(encodeMytemps(decodeMytemps(bytes)), bytes) << seed;
    }
    MytempsBytes ones;
    ones.fill(0xFF);  // every double a NaN, every integer -1
    EXPECT_EQ(encodeMytemps(decodeMytemps(ones)), ones);
}

// A record whose every byte is 0xAB, so that what a default leaves alone shows.
mytemps patterned() {
    MytempsBytes bytes;
    bytes.fill(0xAB);
    return decodeMytemps(bytes);
}

// The values a new record gets: rate 20 and zero or empty everywhere else. thefile, nodenum,
// useDropFile, varfile and disableLoad are left for each test to check.
void expectNeutral(const mytemps& rec) {
    EXPECT_EQ(rec.rate, 20);
    for (char flag : {rec.otherFile, rec.expertMode, rec.mailUserResults, rec.gotfairy}) EXPECT_EQ(flag, 0);
    for (std::int16_t value : {rec.nshowstart, rec.nshowend, rec.TempInt0, rec.TempInt1, rec.TempInt2, rec.TempInt3})
        EXPECT_EQ(value, 0);
    for (double value : {rec.TempDbl0, rec.TempDbl1, rec.TempDbl2, rec.TempDbl3}) EXPECT_EQ(value, 0.0);
    for (const char* text : {rec.names, rec.real_names, rec.theoptions, rec.theplace, rec.tarqsdir, rec.zolksdir,
                             rec.TempStr0, rec.TempStr1, rec.TempStr2, rec.TempStr3, rec.accnum})
        EXPECT_EQ(text[0], '\0');
    for (std::uint8_t byte : rec.reservedBlock) EXPECT_EQ(byte, 0);
}

TEST(NewRecord, InitmytSetsNeutralValuesAndLeavesFourFields) {
    mytemps rec = patterned();
    initmyt(&rec);
    expectNeutral(rec);
    EXPECT_EQ(rec.disableLoad, 0);
    // The four fields initmyt does not write still hold the 0xAB pattern in the encoded image.
    const MytempsBytes b = encodeMytemps(rec);
    EXPECT_EQ(b[24], 0xAB);    // thefile
    EXPECT_EQ(b[104], 0xAB);   // nodenum
    EXPECT_EQ(b[861], 0xAB);   // useDropFile
    EXPECT_EQ(b[1032], 0xAB);  // varfile
}

TEST(NewRecord, MytsetAfterInitmytGivesTheDefaultsOfANewConfiguration) {
    mytemps rec = patterned();
    initmyt(&rec);
    // mytset fills in what initmyt left: disableLoad becomes 1, useDropFile 0, and thefile and
    // varfile empty, while the neutral values stay as they were.
    mytset(&rec);
    expectNeutral(rec);
    EXPECT_EQ(rec.disableLoad, 1);
    EXPECT_EQ(rec.useDropFile, 0);
    EXPECT_EQ(rec.thefile[0], '\0');
    EXPECT_EQ(rec.varfile[0], '\0');
    EXPECT_EQ(encodeMytemps(rec)[104], 0xAB);  // nodenum is no default's business
}

}  // namespace
}  // namespace zolk
