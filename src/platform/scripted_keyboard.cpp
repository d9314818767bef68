/*
 * Queues scripted keys and hands them out one per wait, recording the frame at each wait.
 */
#include "platform/scripted_keyboard.h"

namespace zolk {

ScriptedKeyboard& ScriptedKeyboard::type(std::string_view text) {
    for (char c : text) script_.push_back(KeyPress{static_cast<unsigned char>(c), false});
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::press(int code) {
    script_.push_back(KeyPress{code, false});
    return *this;
}

ScriptedKeyboard& ScriptedKeyboard::extended(int scan) {
    script_.push_back(KeyPress{scan, true});
    return *this;
}

KeyPress ScriptedKeyboard::readKey(Screen& screen) {
    // The frame is recorded before the script is checked, so the wait that finds the script empty
    // still counts in keysRead.
    waits_.push_back(screen.frame());
    if (atWait) atWait(screen.frame());
    if (script_.empty()) throw KeyScriptExhausted{};
    const KeyPress next = script_.front();
    script_.pop_front();
    return next;
}

}  // namespace zolk
