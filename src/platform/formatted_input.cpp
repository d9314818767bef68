#include "platform/formatted_input.h"

#include <locale.h>
#include <stdlib.h>

#include <limits>

namespace zolk {

namespace {

constexpr int kExtendedKey = -1;
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

int nextKey(Console& con) {
    const int code = con.getche();
    return code == 0 ? kExtendedKey : code;
}

bool isBlank(int code) { return code == ' ' || (code >= '\t' && code <= '\r'); }
bool isDigit(int code) { return code >= '0' && code <= '9'; }
bool hasDigit(const std::string& text) { return text.find_first_of("0123456789") != std::string::npos; }

// Reads keys while each one can continue the text read so far, after the
// blanks in front; the first key that cannot is put back.
template <typename Continues>
std::string scanRun(Console& con, std::size_t maxChars, Continues continues) {
    std::string text;
    int code;
    do code = nextKey(con);
    while (isBlank(code));
    for (;;) {
        if (code == kExtendedKey) return text;
        if (!continues(text, code)) {
            con.ungetch(code);
            return text;
        }
        text.push_back(static_cast<char>(code));
        if (text.size() == maxChars) return text;
        code = nextKey(con);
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
    const std::string text = scanRun(con, kNoLimit, continuesReal);
    if (!hasDigit(text)) return std::nullopt;
    // Read the same whatever the locale: the point is always the decimal
    // point. An exponent without digits ("1e", "1e-") leaves the number
    // before it; a number too large for a double is infinite.
    static const locale_t plainC = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return ::strtod_l(text.c_str(), nullptr, plainC);
}

std::optional<std::int16_t> cscanInt16(Console& con) {
    const std::string text = scanRun(con, kNoLimit, continuesInteger);
    if (!hasDigit(text)) return std::nullopt;
    std::uint16_t value = 0;
    for (char c : text)
        if (isDigit(c)) value = static_cast<std::uint16_t>(value * 10 + (c - '0'));
    if (text.front() == '-') value = static_cast<std::uint16_t>(-value);
    return static_cast<std::int16_t>(value);
}

std::optional<std::string> cscanWord(Console& con, std::size_t maxChars) {
    std::string word = scanRun(con, maxChars, [](const std::string&, int code) { return !isBlank(code); });
    if (word.empty()) return std::nullopt;
    return word;
}

}  // namespace zolk
