/*
 * Copies the text byte by byte and writes each byte the test rejects as \xNN, so "a\nb" becomes
 * a\x0Ab.
 */
#include "platform/shown_text.h"

#include <cstdio>

namespace zolk {

namespace {

template <typename Keep>
std::string escaped(std::string_view text, Keep keep) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (keep(byte)) {
            shown += c;
        } else {
            // Five characters: the backslash, x, two hex digits and the terminator.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            shown += code;
        }
    }
    return shown;
}

}  // namespace

std::string screenSafe(std::string_view text) {
    return escaped(text, [](unsigned char byte) { return byte >= 32; });
}

std::string asciiSafe(std::string_view text) {
    // 127 (DEL) and every byte above it are escaped as well.
    return escaped(text, [](unsigned char byte) { return byte >= 32 && byte < 127; });
}

}  // namespace zolk
