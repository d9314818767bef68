#pragma once
// Texts in the fixed character fields of DOS records, and the comparison of
// names without regard to the case of A-Z, as DOS compares them.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zolk {

// The text of a field up to its first zero byte; a text may fill the field
// when a file gave it no terminator.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    return std::string(field, ::strnlen(field, N));
}

// Puts a text of up to N characters into a field, zero bytes behind it. A
// text as long as the field keeps all its characters and has no zero byte.
template <std::size_t N>
void putFieldText(char (&field)[N], std::string_view text) {
    const std::size_t length = text.size() < N ? text.size() : N;
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, N - length);
}

// Copies a text into a field, cut to leave room for its terminator.
template <std::size_t N>
void setField(char (&field)[N], std::string_view text) {
    putFieldText(field, text.substr(0, N - 1));
}

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

}  // namespace zolk
