#pragma once
// Player names as the two player files and the configuration record carry
// them: fixed character fields, compared without regard to the case of A-Z.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zolk {

// The text of a field up to its first zero byte; a text may fill the field.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    return std::string(field, ::strnlen(field, N));
}

// Puts a text of up to N characters into a field, zero bytes behind it. A
// name as long as the field keeps all its characters and has no zero byte.
template <std::size_t N>
void putFieldText(char (&field)[N], std::string_view text) {
    const std::size_t length = text.size() < N ? text.size() : N;
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, N - length);
}

inline bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace zolk
