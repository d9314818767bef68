#pragma once
// How the screens tell the operator of a change of a file that failed or was
// refused (files/file_failure.h), and the one way a screen writes a message
// in red and waits.
#include <string>
#include <string_view>

#include "files/file_failure.h"
#include "platform/console.h"

namespace zolk {

// Where a red message starts: on a new line, or where the cursor stands.
enum class RedFrom { newLine, cursor };

// The one way a screen tells of something in red and waits for a key: the
// text in red (the new line before it in the colours of before), the pause,
// then the text colour of before again, so that a screen it breaks into goes
// on in its own colours. The text is shown as it is: no colour codes.
void redLinesThenPause(Console& con, std::string_view text, RedFrom from = RedFrom::newLine);

// The red lines of a refusal, naming the file: nothing was done.
std::string refusalLines(const FileFailure& failure);
// A refusal in red from a new line, then the pause.
void refusalThenPause(Console& con, const FileFailure& failure);

// The lines after a screen's own error line: the reason in plain words, and
// where the old content was left, if it was.
std::string whyLines(const FileFailure& failure);
inline void sayWhy(Console& con, const FileFailure& failure) { con.cprintf("%s", whyLines(failure).c_str()); }

}  // namespace zolk
