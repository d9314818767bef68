#pragma once
// Records shared with DOS programs, walked field by field in their stored
// order. A record type gives one walk, eachField(rec, visit), that hands every
// field to visit in turn; the same walk then writes the record's bytes, reads
// them back and measures the layout, so the three can never disagree. A
// field's width is the width of its type: 1, 2 or 4-byte integers, 8-byte
// doubles and fixed arrays of bytes, packed with no gaps, little-endian.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/le_bytes.h"

namespace zolk::le {

static_assert(sizeof(double) == 8, "reals are IEEE 754 binary64");

template <typename T>
constexpr std::size_t fieldWidth(const T&) {
    static_assert(std::is_integral_v<T> || std::is_same_v<T, double>, "a field is an integer, a double or bytes");
    return sizeof(T);
}
template <typename T, std::size_t N>
constexpr std::size_t fieldWidth(const T (&)[N]) {
    static_assert(sizeof(T) == 1, "an array field holds bytes");
    return N;
}

// Adds up the widths: the size of the stored record.
struct FieldSizer {
    std::size_t at = 0;
    template <typename T>
    constexpr void operator()(const T& field) {
        at += fieldWidth(field);
    }
};

// Finds where one field is stored: the widths of the fields walked before it.
struct FieldLocator {
    const void* target;
    std::size_t at = 0;
    std::size_t found = static_cast<std::size_t>(-1);
    template <typename T>
    constexpr void operator()(const T& field) {
        if (static_cast<const void*>(&field) == target) found = at;
        at += fieldWidth(field);
    }
};

struct FieldWriter {
    std::uint8_t* out;
    std::size_t at = 0;

    template <typename T>
    void operator()(const T& field) {
        if constexpr (std::is_same_v<T, double>) {
            putDouble(out + at, field);
        } else if constexpr (std::is_array_v<T>) {
            std::memcpy(out + at, field, sizeof field);
        } else {
            const auto bits = static_cast<std::make_unsigned_t<T>>(field);
            for (std::size_t i = 0; i < sizeof(T); ++i) out[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
        at += fieldWidth(field);
    }
};

struct FieldReader {
    const std::uint8_t* in;
    std::size_t at = 0;

    template <typename T>
    void operator()(T& field) {
        if constexpr (std::is_same_v<T, double>) {
            field = getDouble(in + at);
        } else if constexpr (std::is_array_v<T>) {
            std::memcpy(field, in + at, sizeof field);
        } else {
            using Bits = std::make_unsigned_t<T>;
            Bits bits = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i) bits = static_cast<Bits>(bits | (Bits{in[at + i]} << (8 * i)));
            field = static_cast<T>(bits);
        }
        at += fieldWidth(field);
    }
};

}  // namespace zolk::le

namespace zolk::le {

// The codec of a record type whose walk eachField(rec, visit) is found by
// argument-dependent lookup.
template <typename Rec>
constexpr std::size_t storedSize() {
    Rec rec{};
    FieldSizer sizer;
    eachField(rec, sizer);
    return sizer.at;
}

// The offset of a field in the stored record, so that a search can look at
// one field of many records without decoding them.
template <typename Rec, typename Field>
constexpr std::size_t storedOffset(Field Rec::*member) {
    Rec rec{};
    FieldLocator locator{&(rec.*member)};
    eachField(rec, locator);
    return locator.found;
}

template <std::size_t Size, typename Rec>
std::array<std::uint8_t, Size> encodeFields(const Rec& rec) {
    std::array<std::uint8_t, Size> bytes{};
    FieldWriter writer{bytes.data()};
    eachField(rec, writer);
    return bytes;
}

template <typename Rec>
Rec decodeFields(const std::uint8_t* bytes) {
    Rec rec{};
    FieldReader reader{bytes};
    eachField(rec, reader);
    return rec;
}

}  // namespace zolk::le
