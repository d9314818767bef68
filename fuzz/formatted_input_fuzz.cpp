// The console's formatted input. Input: one byte choosing the reader (real,
// 16-bit integer, or word with the width in the next byte), then the keys
// typed (a 0 byte and the next one make an extended key). Control keys
// other than the blanks and Esc, and keys without a PC code, are refused and
// change nothing. Esc leaves an entry that is still open with no value, and
// one that has ended reads as without it. A word is what the
// keys leave after Backspace took back and keys past its width were
// refused; a number typed without Backspace is what the C library makes of
// the same characters.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/formatted_input.h"
#include "platform/keys.h"
#include "platform/scripted_keyboard.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/fuzz_machine.h"

using namespace zolk;

namespace {

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isRefused(char c) { return (static_cast<unsigned char>(c) < ' ' && !isBlank(c) && c != '\b') || c == 127; }

// The keys up to the first extended key that ends an entry, without the
// refused ones. A key without a PC code (an extended key of scan code 255)
// is refused like a control key.
std::string takenKeys(const std::string& keys) {
    std::string taken;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char c = keys[i];
        if (c == '\0') {
            if (i + 1 < keys.size() && static_cast<unsigned char>(keys[i + 1]) == key::noPcCode) {
                ++i;
                continue;
            }
            break;
        }
        if (!isRefused(c)) taken.push_back(c);
    }
    return taken;
}

// The keys after the blanks, when no Backspace edits them.
std::string typedText(const std::string& taken) {
    const std::size_t start = std::min(taken.find_first_not_of(" \t\n\v\f\r"), taken.size());
    return taken.substr(start);
}

// The word that the keys make: blanks before it are skipped, a blank ends
// it, Backspace takes back, and keys past the width are refused.
std::string typedWord(const std::string& taken, std::size_t maxChars) {
    std::string word;
    for (const char c : taken) {
        if (c == '\b') {
            if (!word.empty()) word.pop_back();
        } else if (isBlank(c)) {
            if (!word.empty()) break;
        } else if (word.size() < maxChars) {
            word.push_back(c);
        }
    }
    return word;
}

std::string leadingRun(const std::string& text, const char* allowed) {
    return text.substr(0, text.find_first_not_of(allowed));
}

// The value an entry read, as text, for comparing two readings.
template <typename T>
std::optional<std::string> shown(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>)
        return *value;
    else
        return std::to_string(*value);
}

std::optional<std::string> readWith(Console& con, int reader, std::size_t maxChars) {
    switch (reader) {
    case 0: return shown(cscanReal(con));
    case 1: return shown(cscanInt16(con));
    default: return shown(cscanWord(con, maxChars));
    }
}

// Where the first Esc stands among the keys (not the second byte of an
// extended key), or the end.
std::size_t firstEsc(const std::string& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == '\0') {
            ++i;
            continue;
        }
        if (keys[i] == '\x1b') return i;
    }
    return keys.size();
}

void checkReal(Console& con, const std::optional<std::string>& unedited) {
    const std::optional<double> value = cscanReal(con);
    if (!unedited) return;
    const std::string& text = *unedited;
    const std::string number = leadingRun(text, "0123456789+-.eE");
    char* end = nullptr;
    const double expected = std::strtod(number.c_str(), &end);
    FUZZ_CHECK(value.has_value() == (end != number.c_str()));
    if (value) FUZZ_CHECK(*value == expected);
}

void checkInt16(Console& con, const std::optional<std::string>& unedited) {
    const std::optional<std::int16_t> value = cscanInt16(con);
    if (!unedited) return;
    const std::string& text = *unedited;
    std::string number = leadingRun(text, "0123456789+-");
    const bool negative = !number.empty() && number[0] == '-';
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) number.erase(0, 1);
    number = leadingRun(number, "0123456789");
    FUZZ_CHECK(value.has_value() == !number.empty());
    if (!value) return;
    std::uint32_t low16 = 0;  // 16-bit arithmetic, as the DOS program did it
    for (const char digit : number) low16 = (low16 * 10 + static_cast<std::uint32_t>(digit - '0')) & 0xFFFF;
    if (negative) low16 = (0x10000 - low16) & 0xFFFF;
    FUZZ_CHECK(static_cast<std::uint16_t>(*value) == low16);
}

void checkWord(Console& con, const std::string& taken, std::size_t maxChars) {
    const std::optional<std::string> word = cscanWord(con, maxChars);
    const std::string expected = typedWord(taken, maxChars);
    FUZZ_CHECK(word.has_value() == !expected.empty());
    if (word) FUZZ_CHECK(*word == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    const int reader = in.byte() % 3;
    const std::size_t maxChars = 1 + in.byte() % 60;
    std::string codes = in.rest();
    if (codes.size() > 256) codes.resize(256);  // every key read keeps a picture of the screen
    // The keys up to the first Esc; what the Esc does is checked below.
    const bool escTyped = firstEsc(codes) < codes.size();
    codes.resize(firstEsc(codes));

    ScriptedKeyboard keys;
    fuzz::typeKeyBytes(keys, codes);
    keys.extended(59);  // F1 ends any entry that the typed keys leave open
    Console con(keys);
    const std::string taken = takenKeys(codes);
    // A number edited with Backspace is only read: its value depends on
    // where each key stood when it was typed.
    const std::optional<std::string> unedited =
        taken.find('\b') == std::string::npos ? std::optional(typedText(taken)) : std::nullopt;
    try {
        switch (reader) {
        case 0: checkReal(con, unedited); break;
        case 1: checkInt16(con, unedited); break;
        case 2: checkWord(con, taken, maxChars); break;
        }
    } catch (const KeyScriptExhausted&) {
        // The value never ended: the keys ran out first.
        return 0;
    }
    FUZZ_CHECK(con.cursorColumn() >= 1 && con.cursorColumn() <= kScreenWidth);
    FUZZ_CHECK(con.cursorRow() >= 1 && con.cursorRow() <= kScreenHeight);
    if (!escTyped) return 0;

    // The same keys with the Esc after them: an entry that the F1 had to end
    // is left by the Esc with no value; one that ended before reads the same.
    ScriptedKeyboard ended, escaped;
    fuzz::typeKeyBytes(ended, codes);
    ended.extended(59);
    fuzz::typeKeyBytes(escaped, codes);
    escaped.type("\x1b");
    Console endedCon(ended), escapedCon(escaped);
    try {
        const std::optional<std::string> byF1 = readWith(endedCon, reader, maxChars);
        const bool stillOpen = ended.keysLeft() == 0;
        const std::optional<std::string> byEsc = readWith(escapedCon, reader, maxChars);
        FUZZ_CHECK(byEsc == (stillOpen ? std::nullopt : byF1));
        FUZZ_CHECK(escaped.keysLeft() == ended.keysLeft());
    } catch (const KeyScriptExhausted&) {
        FUZZ_CHECK(false);  // F1 and Esc each end an entry that is open
    }
    return 0;
}
