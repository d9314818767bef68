#pragma once
// How DOS text files and names look from outside the code under test,
// written plainly so that the targets can tell what the code should give.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zolk::fuzz {

inline constexpr char kCtrlZ = 0x1A;

// What a text-mode read gives: no carriage returns, nothing from the first
// Ctrl-Z on.
inline std::string textModeRead(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        if (c == kCtrlZ) break;
        if (c != '\r') text.push_back(c);
    }
    return text;
}

// What a text-mode write puts on disk: every line end as CR LF.
inline std::string textModeWritten(std::string_view text) {
    std::string bytes;
    for (const char c : text) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}

// The next piece in which fgets with a buffer of maxChars + 1 bytes reads
// a text from position at on: up to and including a line feed, or maxChars
// characters. Empty at the end.
inline std::string_view nextLinePiece(std::string_view text, std::size_t& at, std::size_t maxChars) {
    const std::size_t lineFeed = text.find('\n', at);
    const std::size_t lineEnd = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
    const std::size_t end = lineEnd - at > maxChars ? at + maxChars : lineEnd;
    const std::string_view piece = text.substr(at, end - at);
    at = end;
    return piece;
}

inline std::vector<std::string> linePieces(std::string_view text, std::size_t maxChars) {
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size();) pieces.emplace_back(nextLinePiece(text, at, maxChars));
    return pieces;
}

// The bytes without their carriage returns: what text mode shows of a line
// that a change copies as it stands.
inline std::string withoutReturns(std::string_view bytes) {
    std::string text;
    for (const char c : bytes)
        if (c != '\r') text.push_back(c);
    return text;
}

// The pieces of a file's bytes as a change that copies lines as they stand
// takes them: each line up to and including its line feed, a longer one in
// pieces of at most maxChars characters other than carriage returns.
inline std::vector<std::string> rawLinePieces(std::string_view bytes, std::size_t maxChars) {
    std::vector<std::string> pieces;
    std::string piece;
    std::size_t chars = 0;
    for (const char c : bytes) {
        piece.push_back(c);
        if (c != '\r') ++chars;
        if (c == '\n' || chars == maxChars) {
            pieces.push_back(std::move(piece));
            piece.clear();
            chars = 0;
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The first key.size() characters of text are key, in any mix of letter case.
inline bool beginsWithAnyCase(std::string_view text, std::string_view key) {
    if (text.size() < key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (lowerAscii(text[i]) != lowerAscii(key[i])) return false;
    return true;
}

inline bool sameAnyCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && beginsWithAnyCase(a, b);
}

// The text without its trailing spaces, carriage returns and line feeds.
inline std::string_view withoutLineEnd(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\r' || text[end - 1] == '\n')) --end;
    return text.substr(0, end);
}

}  // namespace zolk::fuzz
