/*
 * Builds the spellings and paths of the board's files from their names; lower case touches only
 * the ASCII capitals.
 */
#include "files/board_files.h"

#include "files/side_name.h"

namespace zolk {

namespace {

std::string inSpelling(std::string name, Spelling spelling) {
    if (spelling == Spelling::lowerCase)
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

}  // namespace

std::string BoardFile::spelled(Spelling spelling) const { return inSpelling(name, spelling); }

std::string BoardFile::in(std::string_view directory, Spelling spelling) const {
    return std::string(directory) + spelled(spelling);
}

std::string BoardFile::sideIn(std::string_view directory, Spelling spelling) const {
    // The side name comes from the name as given and is spelled afterwards.
    return std::string(directory) + inSpelling(sideName(name), spelling);
}

}  // namespace zolk
