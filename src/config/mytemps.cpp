#include "config/mytemps.h"

#include "platform/le_bytes.h"

namespace zolk {

namespace {

// Walks the record's fields in their stored order; the same walk encodes and
// decodes, so the two can never disagree about the layout.
template <typename Rec, typename Visit>
constexpr std::size_t walkFields(Rec& rec, Visit&& visit) {
    std::size_t at = 0;
    auto field = [&](auto& value, std::size_t width) {
        visit(at, value);
        at += width;
    };
    field(rec.rate, 2);
    field(rec.otherFile, 1);
    field(rec.expertMode, 1);
    field(rec.names, 20);
    field(rec.thefile, 80);
    field(rec.nodenum, 5);
    field(rec.real_names, 50);
    field(rec.theoptions, 50);
    field(rec.theplace, 50);
    field(rec.tarqsdir, 80);
    field(rec.zolksdir, 80);
    field(rec.TempInt0, 2);
    field(rec.TempInt1, 2);
    field(rec.TempInt2, 2);
    field(rec.TempInt3, 2);
    field(rec.TempStr0, 100);
    field(rec.TempStr1, 100);
    field(rec.TempStr2, 100);
    field(rec.TempStr3, 100);
    field(rec.TempDbl0, 8);
    field(rec.TempDbl1, 8);
    field(rec.TempDbl2, 8);
    field(rec.TempDbl3, 8);
    field(rec.disableLoad, 1);
    field(rec.mailUserResults, 1);
    field(rec.useDropFile, 1);
    field(rec.gotfairy, 1);
    field(rec.nshowstart, 2);
    field(rec.nshowend, 2);
    field(rec.reservedBlock, 160);
    field(rec.accnum, 5);
    field(rec.varfile, 80);
    return at;
}

struct Encoder {
    std::uint8_t* out;
    void operator()(std::size_t at, std::int16_t value) const { le::putI16(out + at, value); }
    void operator()(std::size_t at, char value) const { out[at] = static_cast<std::uint8_t>(value); }
    void operator()(std::size_t at, double value) const { le::putDouble(out + at, value); }
    template <std::size_t N>
    void operator()(std::size_t at, const char (&field)[N]) const { std::memcpy(out + at, field, N); }
    template <std::size_t N>
    void operator()(std::size_t at, const std::uint8_t (&field)[N]) const { std::memcpy(out + at, field, N); }
};

struct Decoder {
    const std::uint8_t* in;
    void operator()(std::size_t at, std::int16_t& value) const { value = le::getI16(in + at); }
    void operator()(std::size_t at, char& value) const { value = static_cast<char>(in[at]); }
    void operator()(std::size_t at, double& value) const { value = le::getDouble(in + at); }
    template <std::size_t N>
    void operator()(std::size_t at, char (&field)[N]) const { std::memcpy(field, in + at, N); }
    template <std::size_t N>
    void operator()(std::size_t at, std::uint8_t (&field)[N]) const { std::memcpy(field, in + at, N); }
};

}  // namespace

MytempsBytes encodeMytemps(const mytemps& rec) {
    MytempsBytes bytes{};
    [[maybe_unused]] const std::size_t size = walkFields(rec, Encoder{bytes.data()});
    return bytes;
}

mytemps decodeMytemps(const MytempsBytes& bytes) {
    mytemps rec;
    walkFields(rec, Decoder{bytes.data()});
    return rec;
}

namespace {
struct Counter {
    template <typename Field>
    constexpr void operator()(std::size_t, const Field&) const {}
};
constexpr std::size_t layoutSize() {
    mytemps rec;
    return walkFields(rec, Counter{});
}
static_assert(layoutSize() == kMytempsSize, "the configuration record is 1112 bytes");
}  // namespace

}  // namespace zolk
