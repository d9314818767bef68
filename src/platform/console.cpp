#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/keys.h"

namespace zolk {

int Console::getch() {
    if (pending_) {
        const int code = *pending_;
        pending_.reset();
        return code;
    }
    const KeyPress press = keys_.readKey(*this);
    if (press.extended) {
        pending_ = press.code;
        return 0;
    }
    return press.code;
}

int Console::getche() {
    const int code = getch();
    if (code == 0) {
        getch();
        return 0;
    }
    putch(static_cast<std::uint8_t>(code));
    return code;
}

std::string Console::readLine(std::size_t maxChars) {
    std::string line;
    for (;;) {
        const int code = getch();
        if (code == 0) {
            getch();  // extended keys do not edit the line
            continue;
        }
        if (code == key::enter) {
            cputs("\r\n");
            return line;
        }
        if (code == key::backspace) {
            if (!line.empty()) {
                line.pop_back();
                cputs("\b \b");
            }
            continue;
        }
        if (code < 32 || code == 127 || code > 255) continue;
        if (line.size() >= maxChars) {
            putch('\a');
            continue;
        }
        line.push_back(static_cast<char>(code));
        putch(static_cast<std::uint8_t>(code));
    }
}

void Console::eraseTyped() {
    int col = wherex() - 1;
    int row = wherey();
    if (col < 1) {
        if (row == 1) return;  // nothing typed above the window's top
        col = windowWidth();
        --row;
    }
    gotoxy(col, row);
    putGlyph(' ');
    gotoxy(col, row);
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
