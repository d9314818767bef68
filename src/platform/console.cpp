#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace zolk {

KeyPress Console::getKey() {
    if (scanCode_) return KeyPress{*std::exchange(scanCode_, std::nullopt), true};
    if (unread_) return *std::exchange(unread_, std::nullopt);
    ++keysAsked_;
    return keys_.readKey(screen_);
}

int Console::getch() {
    if (scanCode_) return *std::exchange(scanCode_, std::nullopt);
    const KeyPress press = getKey();
    if (!press.extended) return press.code;
    scanCode_ = press.code;
    return 0;
}

int Console::getche() {
    const KeyPress press = getKey();
    if (press.extended) return 0;
    putch(static_cast<std::uint8_t>(press.code));
    return press.code;
}

std::string Console::readLine(std::size_t maxChars) {
    std::string line;
    for (;;) {
        const KeyPress press = getKey();
        if (press.extended) {
            // Extended keys do not edit the line; a character that no PC key
            // types is refused audibly.
            if (press.code == key::noPcCode) putch('\a');
            continue;
        }
        const int code = press.code;
        if (code == key::enter) {
            cputs("\r\n");
            return line;
        }
        if (code == key::backspace) {
            if (!line.empty()) {
                line.pop_back();
                eraseTyped();
            }
            continue;
        }
        if (!key::typesCharacter(code)) continue;
        if (line.size() >= maxChars) {
            putch('\a');
            continue;
        }
        line.push_back(static_cast<char>(code));
        putch(static_cast<std::uint8_t>(code));
    }
}

void Console::eraseTyped() {
    int x = wherex();
    int y = wherey();
    if (x > 1) {
        --x;
    } else if (y > 1) {
        x = windowWidth();
        --y;
    } else {
        return;
    }
    // Never a wrap or a scroll: the blank stands left of where the cursor
    // stood, or at the end of a row above the window's last.
    gotoxy(x, y);
    putch(' ');
    gotoxy(x, y);
}

void Console::cprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        for (int i = 0; i < length; ++i) putch(static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]));
    }
    va_end(args);
}

}  // namespace zolk
