/*
 * Reads and writes little-endian integers, doubles and fixed character arrays at a byte pointer,
 * lowest byte first. It uses shifts rather than memory copies, so the bytes match on any host byte
 * order. Each call touches exactly its width and checks no bounds.
 */
#pragma once
// Little-endian fields of the records that DOS programs share with us, read
// and written byte by byte so that the layout never depends on the compiler.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zolk::le {

inline void putU8(std::uint8_t* at, std::uint8_t value) { at[0] = value; }
inline std::uint8_t getU8(const std::uint8_t* at) { return at[0]; }

// A signed value goes through its unsigned bits, so -2 becomes 0xFFFE and is stored as FE then FF.
inline void putI16(std::uint8_t* at, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    at[0] = static_cast<std::uint8_t>(bits & 0xFF);
    at[1] = static_cast<std::uint8_t>(bits >> 8);
}
inline std::int16_t getI16(const std::uint8_t* at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}
inline std::uint16_t getU16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
inline void putU16(std::uint8_t* at, std::uint16_t value) { putI16(at, static_cast<std::int16_t>(value)); }

inline void putU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline std::uint32_t getU32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    // Each byte is widened to 32 bits before its shift, so a top byte of 0x80 or more never lands
    // in an int's sign bit.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return value;
}
inline void putI32(std::uint8_t* at, std::int32_t value) { putU32(at, static_cast<std::uint32_t>(value)); }
inline std::int32_t getI32(const std::uint8_t* at) { return static_cast<std::int32_t>(getU32(at)); }

inline void putDouble(std::uint8_t* at, double value) {
    // The double's bits are stored as a 64-bit integer, lowest byte first.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}
inline double getDouble(const std::uint8_t* at) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

template <std::size_t N>
void putChars(std::uint8_t* at, const char (&field)[N]) {
    // All N bytes are copied, whether or not a terminator comes earlier.
    std::memcpy(at, field, N);
}
template <std::size_t N>
void getChars(const std::uint8_t* at, char (&field)[N]) {
    std::memcpy(field, at, N);
}

}  // namespace zolk::le
