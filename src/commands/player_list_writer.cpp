#include "commands/player_list_writer.h"

#include <array>
#include <charconv>

#include "commands/dos_text.h"

namespace zolk {

namespace {

constexpr std::size_t kFlushAt = 1 << 16;

// Each byte of the board's code page as it stands in the output: a byte from
// 128 up as the UTF-8 of its glyph, a control byte as a JSON escape or
// (plain) as \xNN; quote and backslash escaped in JSON.
struct ByteTexts {
    std::array<std::string, 256> json, plain;
    ByteTexts() {
        static constexpr char kHex[] = "0123456789abcdef";
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            const std::string_view one(&byte, 1);
            plain[code] = shownText(one);
            if (code < 0x20) {
                json[code] = std::string("\\u00") + kHex[code >> 4] + kHex[code & 0xF];
            } else if (code == '"' || code == '\\') {
                json[code] = std::string("\\") + byte;
            } else {
                json[code] = utf8Of(one);
            }
        }
        // nlohmann::json writes these control bytes by their short escapes.
        json['\b'] = "\\b", json['\f'] = "\\f", json['\n'] = "\\n", json['\r'] = "\\r", json['\t'] = "\\t";
    }
};

const ByteTexts& byteTexts() {
    static const ByteTexts texts;
    return texts;
}

}  // namespace

void ListWriter::text(std::string_view dosText) {
    const auto& table = json_ ? byteTexts().json : byteTexts().plain;
    for (const char c : dosText) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code < 0x7F && c != '"' && c != '\\')
            buffer_ += c;
        else
            buffer_ += table[code];
    }
}

bool ListWriter::player(int position, std::string_view name, std::string_view nickname) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, position).ptr;
    if (json_) {
        buffer_ += first_ ? "[\n{\"position\":" : ",\n{\"position\":";
        buffer_.append(digits, end);
        buffer_ += ",\"name\":\"";
        text(name);
        buffer_ += "\",\"nickname\":\"";
        text(nickname);
        buffer_ += "\"}";
    } else {
        buffer_.append(digits, end);
        buffer_ += '\t';
        text(name);
        buffer_ += '\t';
        text(nickname);
        buffer_ += '\n';
    }
    first_ = false;
    return buffer_.size() < kFlushAt || flush();
}

void ListWriter::end() {
    if (json_) buffer_ += first_ ? "[]\n" : "\n]\n";
    flush();
}

bool ListWriter::flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    return static_cast<bool>(out_);
}

}  // namespace zolk
