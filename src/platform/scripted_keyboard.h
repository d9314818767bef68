#pragma once
// A keyboard that types a prepared script, for tests and for drawing the
// screens into pictures. It remembers the frame as it stood at every wait,
// and throws KeyScriptExhausted when the program waits for a key that the
// script does not hold. Nothing is shown between waits, so presenting the
// screen does nothing here.
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/key_source.h"

namespace zolk {

struct KeyScriptExhausted {};

class ScriptedKeyboard : public KeySource {
public:
    // Each character of the text is one key.
    ScriptedKeyboard& type(std::string_view text);
    ScriptedKeyboard& press(int code);
    // An extended key: 0, then its scan code.
    ScriptedKeyboard& extended(int scan);
    ScriptedKeyboard& enter() { return press(13); }
    ScriptedKeyboard& up() { return extended(72); }
    ScriptedKeyboard& down() { return extended(80); }

    KeyPress readKey(Screen& screen) override;
    void present(Screen&) override {}

    std::size_t keysLeft() const { return script_.size(); }
    std::size_t keysRead() const { return waits_.size(); }
    // What the screen showed when the program waited for key number n,
    // counted from 0.
    const Frame& screenAtWait(std::size_t n) const { return waits_.at(n); }
    // Runs at every wait for a key, with the frame as it stands, before the
    // key is taken: where a test changes the files while the program waits.
    std::function<void(const Frame&)> atWait;

private:
    std::deque<KeyPress> script_;
    std::vector<Frame> waits_;
};

}  // namespace zolk
