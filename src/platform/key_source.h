#pragma once
// Where the console's keys come from: the terminal in the program, a script in
// tests. The source also shows the screen: right before it reads a key, and
// whenever the program is about to wait for something else (a lock, a slow
// file step), so that the operator never looks at a stale screen.
#include "platform/screen.h"

namespace zolk {

struct KeyPress {
    int code = 0;           // the character code, or the scan code of an extended key
    bool extended = false;  // an extended key reaches the program as 0, then code
};

class KeySource {
public:
    virtual ~KeySource() = default;
    // Shows the screen as it stands and waits for the next key.
    virtual KeyPress readKey(Screen& screen) = 0;
    // Shows the screen as it stands, without waiting.
    virtual void present(Screen& screen) = 0;
};

}  // namespace zolk
