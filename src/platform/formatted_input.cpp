#include "platform/formatted_input.h"

#include <locale.h>
#include <stdlib.h>

#include <limits>

#include "platform/keys.h"

namespace zolk {

namespace {

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

bool isBlank(int code) { return code == ' ' || (code >= '\t' && code <= '\r'); }
bool isDigit(int code) { return code >= '0' && code <= '9'; }
bool hasDigit(const std::string& text) { return text.find_first_of("0123456789") != std::string::npos; }
// A key that no entry stores: a control key other than a blank, or a code
// outside the PC's character set.
bool isRefused(int code) { return !key::typesCharacter(code) && !isBlank(code); }

// Reads keys while each one can continue the text read so far, after the
// blanks in front; the first key that cannot is echoed and put back.
// Backspace takes back the last character; a control key, or a key past
// maxChars, beeps and is not taken. Esc abandons the entry: nothing.
template <typename Continues>
std::optional<std::string> scanRun(Console& con, std::size_t maxChars, Continues continues) {
    std::string text;
    for (;;) {
        const KeyPress press = con.getKey();
        if (!press.extended && press.code == key::esc) return std::nullopt;
        if (press.extended && press.code == key::noPcCode) {
            con.putch('\a');  // a character no PC key types is refused
            continue;
        }
        if (press.extended) return text;  // an extended key ends the entry, taken whole
        const int code = press.code;
        if (code == key::backspace) {
            if (!text.empty()) {
                text.pop_back();
                con.eraseTyped();
            }
            continue;
        }
        if (isRefused(code) || (text.size() == maxChars && !isBlank(code))) {
            con.putch('\a');
            continue;
        }
        con.putch(static_cast<std::uint8_t>(code));
        if (text.empty() && isBlank(code)) continue;
        if (!continues(text, code)) {
            con.ungetch(code);
            return text;
        }
        text.push_back(static_cast<char>(code));
    }
}

bool continuesReal(const std::string& text, int code) {
    const bool inExponent = text.find_first_of("eE") != std::string::npos;
    if (isDigit(code)) return true;
    if (code == '+' || code == '-') return text.empty() || text.back() == 'e' || text.back() == 'E';
    if (code == '.') return !inExponent && text.find('.') == std::string::npos;
    if (code == 'e' || code == 'E') return !inExponent && hasDigit(text);
    return false;
}

bool continuesInteger(const std::string& text, int code) {
    return isDigit(code) || ((code == '+' || code == '-') && text.empty());
}

}  // namespace

std::optional<double> cscanReal(Console& con) {
    const std::optional<std::string> entry = scanRun(con, kNoLimit, continuesReal);
    if (!entry || !hasDigit(*entry)) return std::nullopt;
    const std::string& text = *entry;
    // Read the same whatever the locale: the point is always the decimal
    // point. An exponent without digits ("1e", "1e-") leaves the number
    // before it; a number too large for a double is infinite.
    static const locale_t plainC = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return ::strtod_l(text.c_str(), nullptr, plainC);
}

std::optional<std::int16_t> cscanInt16(Console& con) {
    const std::optional<std::string> entry = scanRun(con, kNoLimit, continuesInteger);
    if (!entry || !hasDigit(*entry)) return std::nullopt;
    const std::string& text = *entry;
    std::uint16_t value = 0;
    for (char c : text)
        if (isDigit(c)) value = static_cast<std::uint16_t>(value * 10 + (c - '0'));
    if (text.front() == '-') value = static_cast<std::uint16_t>(-value);
    return static_cast<std::int16_t>(value);
}

std::optional<std::string> cscanWord(Console& con, std::size_t maxChars) {
    std::optional<std::string> word =
        scanRun(con, maxChars, [](const std::string&, int code) { return !isBlank(code); });
    if (word && word->empty()) return std::nullopt;
    return word;
}

}  // namespace zolk
