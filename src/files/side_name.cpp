/*
 * Replaces the last character with 'X'; an empty name comes back empty.
 */
#include "files/side_name.h"

namespace zolk {

std::string sideName(std::string_view fileName) {
    std::string side(fileName);
    if (!side.empty()) side.back() = 'X';
    return side;
}

}  // namespace zolk
