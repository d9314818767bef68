/*
 * Checks how terminal input becomes PC keyboard presses. dosKeyOf maps one curses key code or
 * character to a KeyPress. readDosKey takes a first input and reads further from a
 * TerminalInputSource to turn an Esc sequence into exactly one key, putting back any byte that
 * breaks it. Grammar cases run on an in-memory source whose bytes must all be consumed, so that
 * none turns into a stray keystroke. The last test drives curses through a pseudo-terminal under
 * several terminal types, feeding it the bytes tmux sends.
 */
#include "platform/terminal_keys.h"

#include "platform/keys.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#define NCURSES_NOMACROS
#include <curses.h>

namespace zolk {
namespace {

// functionKey tells whether code is a curses KEY_ value or a character.
struct KeyCase {
    const char* name;
    bool functionKey;
    int code;
    KeyPress expected;
};

// A character code, not flagged extended.
KeyPress plain(int code) { return KeyPress{code, false}; }
// A scan code flagged extended.
KeyPress extended(int scan) { return KeyPress{scan, true}; }
// Every key that the PC keyboard has no code for gets through as this one.
const KeyPress noPcCode = extended(key::noPcCode);

// Several inputs can share one PC key: Find and Home give 71, LF and CR give 13, and DEL and
// Ctrl-H give 8. KEY_MAX + 7 is a code beyond curses's own keys and gets noPcCode. Characters
// above 127 are code points mapped into the PC character set, as 0x2554 gives 201, and those with
// no place there, such as 0x20AC, get noPcCode. NUL becomes the extended ctrlAt key rather than
// character 0.
TEST(TerminalKeys, EveryTerminalKeyBecomesThePcKeyboardsCodesOrTheKeyWithoutOne) {
    const KeyCase cases[] = {
        {"Up", true, KEY_UP, extended(72)},
        {"Down", true, KEY_DOWN, extended(80)},
        {"Left", true, KEY_LEFT, extended(75)},
        {"Right", true, KEY_RIGHT, extended(77)},
        {"Page Up", true, KEY_PPAGE, extended(73)},
        {"Page Down", true, KEY_NPAGE, extended(81)},
        {"Home", true, KEY_HOME, extended(71)},
        {"Find as Home", true, KEY_FIND, extended(71)},
        {"End", true, KEY_END, extended(79)},
        {"Select as End", true, KEY_SELECT, extended(79)},
        {"Insert", true, KEY_IC, extended(82)},
        {"Delete", true, KEY_DC, extended(83)},
        {"F1", true, KEY_F(1), extended(59)},
        {"F5", true, KEY_F(5), extended(63)},
        {"F10", true, KEY_F(10), extended(68)},
        {"keypad Enter", true, KEY_ENTER, plain(13)},
        {"Backspace key", true, KEY_BACKSPACE, plain(8)},
        {"F11", true, KEY_F(11), noPcCode},
        {"F12", true, KEY_F(12), noPcCode},
        {"Shift-F1 as F13", true, KEY_F(13), noPcCode},
        {"keypad 5", true, KEY_B2, noPcCode},
        {"Shift-Up", true, KEY_SR, noPcCode},
        {"Shift-Left", true, KEY_SLEFT, noPcCode},
        {"a key the terminal type adds (Ctrl-Up)", true, KEY_MAX + 7, noPcCode},
        {"mouse", true, KEY_MOUSE, noPcCode},
        {"line feed", false, '\n', plain(13)},
        {"carriage return", false, '\r', plain(13)},
        {"DEL", false, 127, plain(8)},
        {"Ctrl-H", false, 8, plain(8)},
        {"Esc", false, 27, plain(27)},
        {"Tab", false, 9, plain(9)},
        {"letter", false, 'q', plain('q')},
        {"capital", false, 'Q', plain('Q')},
        {"digit", false, '7', plain('7')},
        {"backtick", false, '`', plain('`')},
        {"e acute", false, 0xE9, plain(130)},
        {"square root", false, 0x221A, plain(251)},
        {"box corner", false, 0x2554, plain(201)},
        {"Ctrl-S", false, 19, plain(19)},
        {"Ctrl-Q", false, 17, plain(17)},
        {"euro", false, 0x20AC, noPcCode},
        {"CJK ideograph", false, 0x4E2D, noPcCode},
        {"NUL from Ctrl-Space", false, 0, extended(key::ctrlAt)},
    };
    // Code and extended flag are compared apart, so a failure shows which of them is wrong, under
    // the case's name.
    for (const KeyCase& c : cases) {
        const KeyPress got = dosKeyOf(c.functionKey, c.code);
        EXPECT_EQ(got.code, c.expected.code) << c.name;
        EXPECT_EQ(got.extended, c.expected.extended) << c.name;
    }
}

// Input as a terminal whose description lists no key would hand it over:
// every byte a character, and nothing once the bytes are read.
class RawBytes : public TerminalInputSource {
public:
    explicit RawBytes(const std::string& bytes) {
        // The bytes are read as unsigned char so that those from 0x80 up stay positive codes.
        for (unsigned char c : bytes) pending_.push_back({TerminalInput::Kind::character, c});
    }
    // The wait is ignored because every byte is already here; an empty queue returns a default
    // TerminalInput at once, so a decoder waiting for more bytes ends the sequence instead of
    // blocking.
    TerminalInput next(Wait) override {
        if (pending_.empty()) return {};
        const TerminalInput in = pending_.front();
        pending_.pop_front();
        return in;
    }
    // Put back at the front, so a byte the decoder read past a sequence's end is the next one
    // read.
    void putBack(const TerminalInput& input) override { pending_.push_front(input); }
    // Lets a test check that a sequence was consumed exactly.
    std::size_t left() const { return pending_.size(); }

private:
    std::deque<TerminalInput> pending_;
};

struct SequenceCase {
    const char* name;
    std::string bytes;
    KeyPress expected;
};

const KeyPress esc = plain(key::esc);
// Alt with a letter or digit reaches the PC as an extended scan code, so Alt-Q gives 16 and both
// Alt-u and Alt-U give 22.
KeyPress alt(int scan) { return extended(scan); }

// The sequences of the usual terminals, read by their grammar alone.
const SequenceCase kSequences[] = {
    {"xterm Up", "\x1b[A", extended(key::up)},
    {"xterm Down (cursor keys mode)", "\x1bOB", extended(key::down)},
    {"xterm Left", "\x1b[D", extended(key::left)},
    {"xterm Right", "\x1bOC", extended(key::right)},
    {"xterm Home", "\x1b[H", extended(key::home)},
    {"xterm End", "\x1bOF", extended(key::end)},
    {"xterm F1", "\x1bOP", extended(59)},
    {"xterm F4", "\x1bOS", extended(62)},
    {"VT220 F5", "\x1b[15~", extended(63)},
    {"VT220 F10", "\x1b[21~", extended(68)},
    {"VT220 F11", "\x1b[23~", noPcCode},
    {"VT220 F12", "\x1b[24~", noPcCode},
    {"rxvt F1", "\x1b[11~", extended(59)},
    {"rxvt F4", "\x1b[14~", extended(62)},
    {"Linux console F1", "\x1b[[A", extended(59)},
    {"Linux console F5", "\x1b[[E", extended(63)},
    {"VT220 Find as Home", "\x1b[1~", extended(key::home)},
    {"VT220 Select as End", "\x1b[4~", extended(key::end)},
    {"rxvt Home", "\x1b[7~", extended(key::home)},
    {"rxvt End", "\x1b[8~", extended(key::end)},
    {"Insert", "\x1b[2~", extended(key::insert)},
    {"Delete", "\x1b[3~", extended(key::del)},
    {"Page Up", "\x1b[5~", extended(key::pageUp)},
    {"Page Down", "\x1b[6~", extended(key::pageDown)},
    {"Shift-Tab", "\x1b[Z", extended(15)},
    {"Shift-Up", "\x1b[1;2A", noPcCode},
    {"Ctrl-End", "\x1b[1;5F", noPcCode},
    {"Alt-Page Up", "\x1b[5;3~", noPcCode},
    {"Shift-F1", "\x1b[1;2P", noPcCode},
    {"Ctrl-F12", "\x1b[24;5~", noPcCode},
    {"old xterm Shift-F1", "\x1bO2P", noPcCode},
    {"rxvt Shift-Up", "\x1b[a", noPcCode},
    {"rxvt Ctrl-Up", "\x1bOa", noPcCode},
    {"rxvt Shift-Insert", "\x1b[2$", noPcCode},
    {"rxvt Ctrl-Home", "\x1b[7^", noPcCode},
    {"rxvt Ctrl-Shift-F1", "\x1b[11@", noPcCode},
    {"rxvt Alt-Up", "\x1b\x1b[A", noPcCode},
    {"a sequence with intermediates", "\x1b[1 q", noPcCode},
    {"a private report", "\x1b[?1;2c", noPcCode},
    {"keypad 0", "\x1bOp", extended(key::insert)},
    {"keypad 1", "\x1bOq", extended(key::end)},
    {"keypad 2", "\x1bOr", extended(key::down)},
    {"keypad 3", "\x1bOs", extended(key::pageDown)},
    {"keypad 4", "\x1bOt", extended(key::left)},
    {"keypad 5", "\x1bOu", noPcCode},
    {"keypad 6", "\x1bOv", extended(key::right)},
    {"keypad 7", "\x1bOw", extended(key::home)},
    {"keypad 8", "\x1bOx", extended(key::up)},
    {"keypad 9", "\x1bOy", extended(key::pageUp)},
    {"keypad point", "\x1bOn", extended(key::del)},
    {"keypad Enter", "\x1bOM", plain(key::enter)},
    {"keypad minus", "\x1bOm", plain('-')},
    {"keypad plus", "\x1bOk", plain('+')},
    {"Alt-U", "\x1bu", alt(22)},
    {"Alt-Shift-U", "\x1bU", alt(22)},
    {"Alt-Q", "\x1bq", alt(16)},
    {"Alt-A", "\x1b" "a", alt(30)},
    {"Alt-M", "\x1bm", alt(50)},
    {"Alt-O, nothing after it", "\x1bO", alt(24)},
    {"Alt-1", "\x1b" "1", alt(120)},
    {"Alt-0", "\x1b" "0", alt(129)},
    {"Alt-Enter", "\x1b\r", noPcCode},
    {"Alt-[, nothing after it", "\x1b[", noPcCode},
    {"Esc alone", "\x1b", esc},
};

// The leading Esc goes in as readDosKey's first input, so the source holds the bytes from index 1.
// A sequence cut short still yields one key: "\x1bO" alone is Alt-O (24), "\x1b[" alone is
// noPcCode, and Esc with nothing after it is Esc itself.
TEST(TerminalKeys, EverySequenceAfterAnEscIsOneKeyByItsGrammar) {
    for (const SequenceCase& c : kSequences) {
        RawBytes rest(c.bytes.substr(1));
        const KeyPress got = readDosKey({TerminalInput::Kind::character, key::esc}, rest);
        EXPECT_EQ(got.code, c.expected.code) << c.name;
        EXPECT_EQ(got.extended, c.expected.extended) << c.name;
        // Any byte left over would later be read as a key of its own.
        EXPECT_EQ(rest.left(), 0u) << c.name << ": bytes left behind to act as keys";
    }
}

// A byte that cannot continue a sequence ends it and stays in the source: "\x1b[1;\r" gives
// noPcCode and then Enter, and an Esc inside a sequence starts the next key instead of being
// swallowed.
TEST(TerminalKeys, AByteThatBreaksASequenceIsTheNextKey) {
    struct Broken {
        const char* name;
        std::string bytes;
        KeyPress first;
        KeyPress then;
    };
    const Broken cases[] = {
        {"a control sequence cut by Enter", "\x1b[1;\r", noPcCode, plain(key::enter)},
        {"a control sequence cut by Esc", "\x1b[15\x1bu", noPcCode, esc},
        {"Alt-O then Tab", "\x1bO\t", alt(24), plain(key::tab)},
        {"two Escs", "\x1b\x1b", esc, esc},
    };
    for (const Broken& c : cases) {
        RawBytes rest(c.bytes.substr(1));
        const KeyPress got = readDosKey({TerminalInput::Kind::character, key::esc}, rest);
        EXPECT_EQ(got.code, c.first.code) << c.name;
        EXPECT_EQ(got.extended, c.first.extended) << c.name;
        // That byte must still be a character, so it is decoded through dosKeyOf as a plain
        // character.
        const TerminalInput next = rest.next(TerminalInputSource::Wait::none);
        ASSERT_EQ(next.kind, TerminalInput::Kind::character) << c.name;
        const KeyPress then = dosKeyOf(false, next.code);
        EXPECT_EQ(then.code, c.then.code) << c.name;
        EXPECT_EQ(then.extended, c.then.extended) << c.name;
    }
}

// A terminal of a type: curses on one side of a pseudo-terminal, with the
// type's description, and the other side where the keys are typed.
class PseudoTerminal {
public:
    // Any failure leaves screen_ null, so ready() is false and the test reports the type as one
    // curses cannot drive. The pty's slave side, opened as one stream, is both curses's input and
    // its output. keypad lets curses turn sequences that the type's description lists into KEY_
    // codes, and set_escdelay(100) bounds in milliseconds how long curses waits after an Esc
    // before handing it over alone.
    explicit PseudoTerminal(const char* type) {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
        file_ = ::fdopen(slave_, "r+");
        screen_ = newterm(type, file_, file_);
        if (!screen_) return;
        set_term(screen_);
        cbreak();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        set_escdelay(100);
        // What curses sent to the terminal is of no interest.
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
        // The non-blocking master lets this drain end once curses's start-up output has been read.
        drain();
    }
    // fclose also closes slave_, which fdopen wrapped, so slave_ is not closed again.
    ~PseudoTerminal() {
        if (screen_) {
            endwin();
            delscreen(screen_);
        }
        if (file_) std::fclose(file_);
        if (master_ >= 0) ::close(master_);
    }
    bool ready() const { return screen_ != nullptr; }
    void type(const std::string& bytes) {
        // Bytes written to the master arrive as input on curses's side; a short write fails the
        // test.
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void drain() {
        char sink[4096];
        // Stops at the first read that returns no bytes, which with O_NONBLOCK happens as soon as
        // nothing is waiting.
        while (::read(master_, sink, sizeof sink) > 0) {
        }
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::FILE* file_ = nullptr;
    ::screen* screen_ = nullptr;
};

struct TmuxKey {
    const char* name;  // as tmux's send-keys names it
    // Sent as one write, so curses receives the whole sequence at once.
    std::string bytes;  // what tmux sends for it, keypad and cursor keys in application mode
    KeyPress expected;
};

// The keys that tmux sends, whether the terminal type lists them or not.
const TmuxKey kTmuxKeys[] = {
    {"F1", "\x1bOP", extended(59)},        {"F2", "\x1bOQ", extended(60)},
    {"F3", "\x1bOR", extended(61)},        {"F4", "\x1bOS", extended(62)},
    {"F5", "\x1b[15~", extended(63)},      {"F6", "\x1b[17~", extended(64)},
    {"F7", "\x1b[18~", extended(65)},      {"F8", "\x1b[19~", extended(66)},
    {"F9", "\x1b[20~", extended(67)},      {"F10", "\x1b[21~", extended(68)},
    {"F11", "\x1b[23~", noPcCode},         {"F12", "\x1b[24~", noPcCode},
    {"S-F1", "\x1b[1;2P", noPcCode},       {"C-F1", "\x1b[1;5P", noPcCode},
    {"M-F1", "\x1b[1;3P", noPcCode},       {"S-F5", "\x1b[15;2~", noPcCode},
    {"C-F12", "\x1b[24;5~", noPcCode},     {"Up", "\x1bOA", extended(key::up)},
    {"Down", "\x1bOB", extended(key::down)}, {"Left", "\x1bOD", extended(key::left)},
    {"Right", "\x1bOC", extended(key::right)}, {"Home", "\x1b[1~", extended(key::home)},
    {"End", "\x1b[4~", extended(key::end)}, {"PPage", "\x1b[5~", extended(key::pageUp)},
    {"NPage", "\x1b[6~", extended(key::pageDown)}, {"IC", "\x1b[2~", extended(key::insert)},
    {"DC", "\x1b[3~", extended(key::del)}, {"S-Up", "\x1b[1;2A", noPcCode},
    {"C-Up", "\x1b[1;5A", noPcCode},       {"M-Up", "\x1b[1;3A", noPcCode},
    {"S-Down", "\x1b[1;2B", noPcCode},     {"C-Left", "\x1b[1;5D", noPcCode},
    {"M-Right", "\x1b[1;3C", noPcCode},    {"S-Home", "\x1b[1;2H", noPcCode},
    {"C-Home", "\x1b[1;5H", noPcCode},     {"M-Home", "\x1b[1;3H", noPcCode},
    {"S-End", "\x1b[1;2F", noPcCode},      {"C-End", "\x1b[1;5F", noPcCode},
    {"M-End", "\x1b[1;3F", noPcCode},      {"S-PPage", "\x1b[5;2~", noPcCode},
    {"C-PPage", "\x1b[5;5~", noPcCode},    {"M-PPage", "\x1b[5;3~", noPcCode},
    {"S-NPage", "\x1b[6;2~", noPcCode},    {"C-NPage", "\x1b[6;5~", noPcCode},
    {"M-NPage", "\x1b[6;3~", noPcCode},    {"C-IC", "\x1b[2;5~", noPcCode},
    {"S-DC", "\x1b[3;2~", noPcCode},       {"KP0", "\x1bOp", extended(key::insert)},
    {"KP1", "\x1bOq", extended(key::end)}, {"KP2", "\x1bOr", extended(key::down)},
    {"KP3", "\x1bOs", extended(key::pageDown)}, {"KP4", "\x1bOt", extended(key::left)},
    {"KP5", "\x1bOu", noPcCode},           {"KP6", "\x1bOv", extended(key::right)},
    {"KP7", "\x1bOw", extended(key::home)}, {"KP8", "\x1bOx", extended(key::up)},
    {"KP9", "\x1bOy", extended(key::pageUp)}, {"KP.", "\x1bOn", extended(key::del)},
    {"KPEnter", "\x1bOM", plain(key::enter)}, {"M-a", "\x1b" "a", alt(30)},
    {"M-u", "\x1bu", alt(22)},             {"M-U", "\x1bU", alt(22)},
    {"M-q", "\x1bq", alt(16)},             {"M-m", "\x1bm", alt(50)},
    {"M-1", "\x1b" "1", alt(120)},         {"BTab", "\x1b[Z", extended(15)},
    {"Escape", "\x1b", esc},
};

// Each key's bytes are typed whole, curses gives the first input, and readDosKey finishes it from
// the same source. The first input is a KEY_ code when the type's description knows the sequence,
// or else the raw Esc, which must then be decoded by grammar. Each key is checked under every
// type.
TEST(TerminalKeys, EveryKeyThatTmuxSendsIsOneKeyUnderEveryUsualTerminalType) {
    for (const char* type : {"tmux-256color", "screen-256color", "xterm-256color", "linux"}) {
        PseudoTerminal terminal(type);
        if (!terminal.ready()) {
            ADD_FAILURE() << "curses cannot drive " << type;
            continue;
        }
        // Made after the pseudo-terminal, whose constructor has already made its screen current
        // with set_term.
        CursesInput input;
        for (const TmuxKey& k : kTmuxKeys) {
            terminal.type(k.bytes);
            const TerminalInput first = input.nextKey();
            const KeyPress got = readDosKey(first, input);
            EXPECT_EQ(got.code, k.expected.code) << k.name << " under " << type;
            EXPECT_EQ(got.extended, k.expected.extended) << k.name << " under " << type;
            // Checked after every key, so bytes left by one key cannot be mistaken for the next
            // one typed.
            EXPECT_EQ(input.next(TerminalInputSource::Wait::none).kind, TerminalInput::Kind::nothing)
                << k.name << " under " << type << " left input behind";
        }
    }
}

}  // namespace
}  // namespace zolk
