#include "platform/terminal_keys.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace zolk {

namespace {

constexpr int kShiftTabScan = 15;

struct FunctionKey {
    int curses;
    KeyPress dos;
};

constexpr KeyPress extended(int scan) { return KeyPress{scan, true}; }

constexpr FunctionKey kFunctionKeys[] = {
    {KEY_UP, extended(key::up)},
    {KEY_DOWN, extended(key::down)},
    {KEY_LEFT, extended(key::left)},
    {KEY_RIGHT, extended(key::right)},
    {KEY_PPAGE, extended(key::pageUp)},
    {KEY_A3, extended(key::pageUp)},  // the keypad's 9
    {KEY_NPAGE, extended(key::pageDown)},
    {KEY_C3, extended(key::pageDown)},  // the keypad's 3
    {KEY_HOME, extended(key::home)},
    {KEY_A1, extended(key::home)},    // the keypad's 7
    {KEY_FIND, extended(key::home)},  // Home on terminals that send the VT220's Find
    {KEY_END, extended(key::end)},
    {KEY_C1, extended(key::end)},       // the keypad's 1
    {KEY_SELECT, extended(key::end)},  // End on terminals that send the VT220's Select
    {KEY_IC, extended(key::insert)},
    {KEY_DC, extended(key::del)},
    {KEY_BTAB, extended(kShiftTabScan)},
    {KEY_ENTER, KeyPress{key::enter}},
    {KEY_BACKSPACE, KeyPress{key::backspace}},
};

constexpr KeyPress kNoPcCode = extended(key::noPcCode);

// Keys that a description adds under names of its own (curses hands them
// over with codes past KEY_MAX): the keypad's other keys in application
// mode, and Shift-Tab in a second form.
struct NamedKey {
    const char* capability;
    KeyPress dos;
};

constexpr NamedKey kNamedKeys[] = {
    {"ka2", extended(key::up)},       // the keypad's 8
    {"kb1", extended(key::left)},     // 4
    {"kb3", extended(key::right)},    // 6
    {"kc2", extended(key::down)},     // 2
    {"kpZRO", extended(key::insert)},  // 0
    {"kpDOT", extended(key::del)},
    {"kpADD", KeyPress{'+'}},
    {"kpSUB", KeyPress{'-'}},
    {"kpMUL", KeyPress{'*'}},
    {"kpDIV", KeyPress{'/'}},
    {"kpCMA", KeyPress{','}},
    {"kcbt2", extended(kShiftTabScan)},
};

KeyPress dosFunctionKeyOf(int code) {
    if (code >= KEY_F(1) && code <= KEY_F(10)) return extended(key::f1 + (code - KEY_F(1)));
    for (const FunctionKey& k : kFunctionKeys)
        if (k.curses == code) return k.dos;
    if (code > KEY_MAX)
        if (const char* name = keyname(code))
            for (const NamedKey& k : kNamedKeys)
                if (std::strcmp(k.capability, name) == 0) return k.dos;
    return kNoPcCode;
}

KeyPress dosCharacterOf(int code) {
    switch (code) {
    case '\n':
    case '\r':
        return KeyPress{key::enter};
    case 8:
    case 127:
        return KeyPress{key::backspace};
    case 0:  // as a plain code it would read as the first half of an extended key
        return extended(key::ctrlAt);
    default:
        break;
    }
    if (code > 0 && code < 32) return KeyPress{code};
    if (code > 0)
        if (const auto cp437 = cp437FromUnicode(static_cast<char32_t>(code))) return KeyPress{*cp437};
    return kNoPcCode;
}

// What an escape sequence's final byte names, before its modifiers.
KeyPress dosKeyOfFinal(int final) {
    switch (final) {
    case 'A': return extended(key::up);
    case 'B': return extended(key::down);
    case 'C': return extended(key::right);
    case 'D': return extended(key::left);
    case 'H': return extended(key::home);
    case 'F': return extended(key::end);
    case 'P': return extended(key::f1);
    case 'Q': return extended(key::f1 + 1);
    case 'R': return extended(key::f1 + 2);
    case 'S': return extended(key::f1 + 3);
    case 'Z': return extended(kShiftTabScan);
    default: return kNoPcCode;
    }
}

// The VT220's numbered keys (Esc [ n ~), with rxvt's Home and End and the
// function keys of both.
KeyPress dosKeyOfNumber(int number) {
    switch (number) {
    case 1: return extended(key::home);  // Find
    case 2: return extended(key::insert);
    case 3: return extended(key::del);
    case 4: return extended(key::end);  // Select
    case 5: return extended(key::pageUp);
    case 6: return extended(key::pageDown);
    case 7: return extended(key::home);
    case 8: return extended(key::end);
    default: break;
    }
    if (number >= 11 && number <= 15) return extended(key::f1 + (number - 11));
    if (number >= 17 && number <= 21) return extended(key::f1 + 5 + (number - 17));
    return kNoPcCode;  // F11 and F12 (23, 24) among them
}

// The keypad in application mode (Esc O and a byte): the digits as the PC's
// keypad gives them with Num Lock off, the operators as their characters.
KeyPress dosKeyOfKeypad(int final) {
    switch (final) {
    case 'p': return extended(key::insert);
    case 'q': return extended(key::end);
    case 'r': return extended(key::down);
    case 's': return extended(key::pageDown);
    case 't': return extended(key::left);
    case 'v': return extended(key::right);
    case 'w': return extended(key::home);
    case 'x': return extended(key::up);
    case 'y': return extended(key::pageUp);
    case 'n': return extended(key::del);
    case 'M': return KeyPress{key::enter};
    case 'j': return KeyPress{'*'};
    case 'k': return KeyPress{'+'};
    case 'l': return KeyPress{','};
    case 'm': return KeyPress{'-'};
    case 'o': return KeyPress{'/'};
    case 'X': return KeyPress{'='};
    default: return dosKeyOfFinal(final);  // 'u', the keypad's 5, has no code
    }
}

// Alt with a letter or a digit: the PC's scan code of the key.
KeyPress dosAltKeyOf(int code) {
    static constexpr const char* kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static constexpr int kRowScans[] = {16, 30, 44};
    const int letter = key::upperCase(code);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; kRows[row][i]; ++i)
            if (kRows[row][i] == letter) return extended(kRowScans[row] + i);
    if (code >= '1' && code <= '9') return extended(120 + (code - '1'));
    if (code == '0') return extended(129);
    return kNoPcCode;
}

bool isCharacter(const TerminalInput& in) { return in.kind == TerminalInput::Kind::character; }
bool isParameter(int code) { return code >= 0x30 && code <= 0x3F; }
bool isIntermediate(int code) { return code >= 0x20 && code <= 0x2F; }
bool isFinal(int code) { return code >= 0x40 && code <= 0x7E; }

// The numbers of a parameter string ("15;2"), an empty one counting as 1.
struct Parameters {
    int first = 1;
    int modifier = 1;  // xterm's: 1 plain, 2 Shift, 3 Alt, 5 Ctrl, and sums
    bool privateMarker = false;
};

Parameters parametersOf(const std::string& text) {
    Parameters p;
    if (!text.empty() && text[0] >= '<') p.privateMarker = true;
    int index = 0;
    int value = 0;
    bool any = false;
    auto store = [&] {
        if (any && index == 0) p.first = value;
        if (any && index == 1) p.modifier = value;
        value = 0;
        any = false;
    };
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = std::min(value * 10 + (c - '0'), 10000);
            any = true;
        } else if (c == ';') {
            store();
            ++index;
        }
    }
    store();
    return p;
}

// A key with a modifier that the PC gives no code for.
KeyPress plainOnly(KeyPress key, const Parameters& p) {
    return (p.privateMarker || p.modifier != 1) ? kNoPcCode : key;
}

// After Esc [: parameters, intermediates and the final byte, each within
// the escape wait. A byte that breaks the grammar is put back: it is the
// next key. rxvt ends its shifted, controlled and both keys with $, ^ and @
// after the number; the Linux console sends F1 to F5 as Esc [ [ and a letter.
KeyPress readControlSequence(TerminalInputSource& in) {
    std::string parameters;
    bool intermediates = false;
    for (;;) {
        const TerminalInput next = in.next(TerminalInputSource::Wait::escape);
        if (!isCharacter(next)) {
            if (next.kind != TerminalInput::Kind::nothing) in.putBack(next);
            return kNoPcCode;
        }
        const int c = next.code;
        const bool afterNumber = !parameters.empty() && !intermediates;
        if (afterNumber && (c == '$' || c == '^' || c == '@')) return kNoPcCode;
        if (isParameter(c) && !intermediates) {
            parameters.push_back(static_cast<char>(c));
            continue;
        }
        if (isIntermediate(c)) {
            intermediates = true;
            continue;
        }
        if (!isFinal(c)) {
            in.putBack(next);
            return kNoPcCode;
        }
        if (c == '[' && parameters.empty()) {
            const TerminalInput letter = in.next(TerminalInputSource::Wait::escape);
            if (isCharacter(letter) && letter.code >= 'A' && letter.code <= 'E')
                return extended(key::f1 + (letter.code - 'A'));
            if (letter.kind != TerminalInput::Kind::nothing && !(isCharacter(letter) && isFinal(letter.code)))
                in.putBack(letter);
            return kNoPcCode;
        }
        if (intermediates) return kNoPcCode;
        const Parameters p = parametersOf(parameters);
        return plainOnly(c == '~' ? dosKeyOfNumber(p.first) : dosKeyOfFinal(c), p);
    }
}

// After Esc O: one byte (old terminals put a modifier's digits before it).
// Nothing within the wait makes it Alt with O.
KeyPress readSingleShift(TerminalInputSource& in) {
    std::string parameters;
    for (;;) {
        const TerminalInput next = in.next(TerminalInputSource::Wait::escape);
        if (next.kind == TerminalInput::Kind::nothing && parameters.empty()) return dosAltKeyOf('O');
        if (!isCharacter(next) || !(isParameter(next.code) || isFinal(next.code))) {
            if (next.kind != TerminalInput::Kind::nothing) in.putBack(next);
            return parameters.empty() ? dosAltKeyOf('O') : kNoPcCode;
        }
        if (isParameter(next.code)) {
            parameters.push_back(static_cast<char>(next.code));
            continue;
        }
        const Parameters p = parametersOf(parameters.find(';') == std::string::npos && !parameters.empty()
                                              ? "1;" + parameters
                                              : parameters);
        return plainOnly(dosKeyOfKeypad(next.code), p);
    }
}

// What follows an Esc that curses handed over as a character.
KeyPress readAfterEsc(TerminalInputSource& in) {
    // Curses has waited already for the rest of a sequence it might know:
    // what came within the wait is there now.
    const TerminalInput next = in.next(TerminalInputSource::Wait::none);
    if (next.kind == TerminalInput::Kind::nothing) return KeyPress{key::esc};
    if (next.kind == TerminalInput::Kind::functionKey) {
        if (next.code != KEY_RESIZE) return kNoPcCode;  // Alt with a key that curses knows (rxvt)
        in.putBack(next);
        return KeyPress{key::esc};
    }
    switch (next.code) {
    case '[':
        return readControlSequence(in);
    case 'O':
        return readSingleShift(in);
    case key::esc: {
        // Alt with a key that sends a sequence (rxvt), or two Escs.
        const KeyPress inner = readAfterEsc(in);
        if (inner.extended || inner.code != key::esc) return kNoPcCode;
        in.putBack(TerminalInput{TerminalInput::Kind::character, key::esc});
        return KeyPress{key::esc};
    }
    default:
        return dosAltKeyOf(next.code);
    }
}

}  // namespace

KeyPress dosKeyOf(bool functionKey, int code) { return functionKey ? dosFunctionKeyOf(code) : dosCharacterOf(code); }

KeyPress readDosKey(const TerminalInput& first, TerminalInputSource& rest) {
    const bool functionKey = first.kind == TerminalInput::Kind::functionKey;
    if (!functionKey && first.code == key::esc) return readAfterEsc(rest);
    return dosKeyOf(functionKey, first.code);
}

}  // namespace zolk
