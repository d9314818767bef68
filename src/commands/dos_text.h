#pragma once
// The board's texts are bytes of the PC's code page; the commands speak
// UTF-8. A byte from 128 up stands for its glyph, every other byte for
// itself, so that what a command prints a command takes back unchanged.
#include <optional>
#include <string>
#include <string_view>

namespace zolk {

std::string utf8Of(std::string_view dosText);
// The same for people at a terminal: a control byte shows as \xNN.
std::string shownText(std::string_view dosText);
// The board's bytes of a UTF-8 text; nothing when it is no valid UTF-8 or
// holds a character that the code page has no glyph for.
std::optional<std::string> dosTextOf(std::string_view utf8);

}  // namespace zolk
