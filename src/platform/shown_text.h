#pragma once
// Text that came from a file, a name or an argument, made safe to show: it
// can never move the cursor, ring the bell or reach a terminal as part of a
// control sequence. A byte that would do so is shown as \xNN, its value in
// two hexadecimal digits; every other byte stays as it is, so an ordinary
// name reads exactly as before.
#include <string>
#include <string_view>

namespace zolk {

// For the screen's formatted output and the colour-code writer: the control
// bytes (0 to 31), which the console would obey (a line feed, a carriage
// return, a backspace, a bell) or which would end the text (a zero byte),
// stand as \xNN. Bytes from 127 up show as the PC's glyphs.
std::string screenSafe(std::string_view text);

// For standard error and the check's report, read on terminals and in mails
// of any encoding: every byte outside printable ASCII stands as \xNN.
std::string asciiSafe(std::string_view text);

}  // namespace zolk
