#pragma once
// The console's formatted input, as cscanf reads a value: keys are read with
// echo; blanks and Enter before the value are skipped; the value ends at the
// first key that cannot continue it, and that key is put back (ungetch) so
// that it is the next key the program reads. An extended key that the PC
// has (an arrow, F1 to F10) ends the entry and is taken whole; one it has
// no code for beeps. When no value can be read, the result is empty and the
// caller keeps the value it had. Esc leaves the entry: the result is empty
// whatever was typed, and the Esc is taken (it is no command after it).
//
// What is typed is what is stored: Backspace takes back the last character,
// on the screen and in the value; a control key (other than the blanks
// that end a value) or a code outside the PC's character set beeps and is
// neither shown nor stored.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/console.h"

namespace zolk {

// "%lf": a decimal real, with an optional sign, fraction and exponent.
std::optional<double> cscanReal(Console& con);
// "%d" into a 16-bit integer: an optional sign and decimal digits; a number
// beyond 16 bits keeps its low 16 bits, as 16-bit arithmetic gives it.
std::optional<std::int16_t> cscanInt16(Console& con);
// "%s" with a width: one word without blanks, of at most maxChars
// characters; a key that would make it longer beeps and is not taken.
std::optional<std::string> cscanWord(Console& con, std::size_t maxChars);

}  // namespace zolk
