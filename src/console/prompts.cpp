/*
 * Gives the screens their shared prompts, each working through Console. The yes/no readers differ
 * in echo, in their default, and in whether a line end follows.
 */
#include "console/prompts.h"

#include <cctype>
#include <cstring>

#include "console/tarqout.h"
#include "platform/keys.h"

namespace zolk {

namespace {
constexpr int kEntryBoxWidth = 33;
}  // namespace

void mymore(Console& con) {
    con.textcolor(2);
    con.textbackground(0);
    con.cprintf("<MORE>");
    con.getKey();  // every key, extended ones taken whole
    // Six backspaces, six spaces and six backspaces again blank the six letters of <MORE> and
    // leave the cursor where it began.
    con.cprintf("%c%c%c%c%c%c", 8, 8, 8, 8, 8, 8);
    con.cprintf("      ");
    con.cprintf("%c%c%c%c%c%c", 8, 8, 8, 8, 8, 8);
}

int FExists(const DosFs& fs, const char* thefile) {
    DosFile file = fs.open(thefile, OpenMode::readBinary);
    // Only whether the open succeeded counts.
    return file.isOpen() ? 1 : 0;
}

bool defaultNoPrompt(Console& con, const char* question) {
    TarqOut(con, question);
    const int answer = con.getche();
    return answer == 'Y' || answer == 'y';
}

bool defaultYesPrompt(Console& con, const char* question) {
    TarqOut(con, question);
    const int answer = con.getche();
    con.cprintf("\n\r");
    return answer != 'N' && answer != 'n';
}

bool strictPrompt(Console& con) {
    int answer;
    for (;;) {
        const KeyPress press = con.getKey();
        if (press.extended) continue;
        answer = key::upperCase(press.code);
        if (answer == 'Y' || answer == 'N' || answer == key::enter) break;
    }
    TarqOut(con, "\n\r");
    return answer == 'Y';
}

char choiceOf(Console& con, const char* choices) {
    for (;;) {
        const int answer = key::upperCase(con.getche());
        // A zero code is skipped, since strchr would otherwise match the terminator of choices.
        if (answer != 0 && std::strchr(choices, answer)) return static_cast<char>(answer);
    }
}

std::string highlightedEntryField(Console& con, std::size_t maxChars) {
    con.textcolor(15);
    con.textbackground(1);
    for (int i = 0; i < kEntryBoxWidth; ++i) con.cprintf("%c", ' ');
    // The cursor is backed over the 33 blank cells, so typing starts at the box's left edge.
    for (int i = 0; i < kEntryBoxWidth; ++i) con.cprintf("%c", 8);
    return con.readLine(maxChars);
}

}  // namespace zolk
