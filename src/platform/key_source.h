#pragma once
// Where the console's keys come from: the terminal in the program, a script in
// tests. A source is asked for a key only when the program waits for one, so
// the terminal backend draws the screen model right before it reads.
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
};

}  // namespace zolk
