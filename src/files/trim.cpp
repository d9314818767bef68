/*
 * Trims trailing carriage returns, line feeds and spaces; the std::string form shrinks to the
 * length trimmed() finds.
 */
#include "files/trim.h"

#include <cstring>

namespace zolk {

namespace {
bool isTrimmed(char c) { return c == '\r' || c == '\n' || c == ' '; }
}  // namespace

char* trim(char* string) {
    // Each trimmed character is overwritten with a terminator, so the buffer must be writable.
    for (std::size_t length = std::strlen(string); length > 0 && isTrimmed(string[length - 1]); --length)
        string[length - 1] = '\0';
    return string;
}

std::string& trim(std::string& string) {
    string.resize(trimmed(string).size());
    return string;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace zolk
