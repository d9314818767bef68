/*
 * Converts between the board's code-page bytes and UTF-8. Bytes below 0x80 pass through unchanged.
 * Higher bytes map through cp437Glyph one way and cp437FromUnicode the other. nextChar decodes one
 * UTF-8 character at a time for dosTextOf and rejects every malformed sequence.
 */
#include "commands/dos_text.h"

#include <cstdint>

#include "platform/cp437.h"

namespace zolk {

namespace {

void appendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        // For example, U+00E9 gives 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

// The next character of a UTF-8 text; nothing for a broken or overlong
// sequence.
std::optional<char32_t> nextChar(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t first = byte(at);
    int more = 0;
    char32_t ch = 0;
    if (first < 0x80) {
        ++at;
        return first;
    } else if ((first & 0xE0) == 0xC0) {
        // A lead byte 110xxxxx brings one continuation byte, 1110xxxx two and 11110xxx three. A
        // stray continuation byte, or a lead of 0xF8 or above, is rejected below.
        more = 1, ch = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        more = 2, ch = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        more = 3, ch = first & 0x07;
    } else {
        return std::nullopt;
    }
    // at+more is the index of the sequence's last byte, so a sequence cut off by the end of the
    // text is rejected.
    if (at + more >= text.size()) return std::nullopt;
    for (int i = 1; i <= more; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        ch = (ch << 6) | (byte(at + i) & 0x3F);
    }
    // The smallest code point each length may carry. For example, C0 80 decodes to 0, which is
    // below 0x80, and is refused as overlong. Surrogates and values past U+10FFFF are refused as
    // well.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (ch < kLeast[more] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
    // at moves only on success; after a failure dosTextOf gives up.
    at += more + 1;
    return ch;
}

}  // namespace

std::string utf8Of(std::string_view dosText) {
    std::string out;
    out.reserve(dosText.size());
    for (const char c : dosText) {
        const auto code = static_cast<std::uint8_t>(c);
        appendUtf8(out, code < 0x80 ? char32_t{code} : cp437Glyph(code));
    }
    return out;
}

std::string shownText(std::string_view dosText) {
    std::string out;
    for (const char c : dosText) {
        const auto code = static_cast<std::uint8_t>(c);
        // For example, the byte 0x1B prints as "\x1B". 0x7F is treated as a control byte too.
        if (code < 0x20 || code == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            appendUtf8(out, code < 0x80 ? char32_t{code} : cp437Glyph(code));
        }
    }
    return out;
}

std::optional<std::string> dosTextOf(std::string_view utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> ch = nextChar(utf8, at);
        if (!ch) return std::nullopt;
        if (*ch < 0x80) {
            out += static_cast<char>(*ch);
            continue;
        }
        const std::optional<std::uint8_t> code = cp437FromUnicode(*ch);
        // ASCII was handled above, so a character whose code is below 0x80 did not come from a
        // glyph; refusing it keeps utf8Of and dosTextOf inverses of each other.
        if (!code || *code < 0x80) return std::nullopt;
        out += static_cast<char>(*code);
    }
    return out;
}

}  // namespace zolk
