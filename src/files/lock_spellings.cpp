/*
 * Lists the host paths where a file's lock may stand, the side name's own host path first; then,
 * in that directory, the side names of the file's last path part as written and as the host spells
 * it, each also in capitals and small letters, then each spelling the file system gives. A path
 * already listed is skipped.
 */
#include "files/lock_spellings.h"

#include <algorithm>

#include "files/side_name.h"
#include "platform/text_fields.h"

namespace zolk {

namespace {

std::string lastPart(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string inCase(std::string name, bool capitals) {
    for (char& c : name) c = capitals ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) : lowerAscii(c);
    return name;
}

}  // namespace

std::vector<std::string> lockSpellingsOf(const DosFs& fs, std::string_view fileName) {
    const std::string side = fs.hostPath(sideName(fileName));
    // With no slash, rfind's npos plus one is zero, so the directory is empty and names stand
    // alone.
    const std::string directory = side.substr(0, side.rfind('/') + 1);
    std::vector<std::string> paths{side};
    const auto add = [&](const std::string& name) {
        const std::string path = directory + name;
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    };
    for (const std::string& name : {sideName(lastPart(fileName)), sideName(lastPart(fs.hostPath(fileName)))}) {
        add(name);
        add(inCase(name, true));
        add(inCase(name, false));
    }
    for (const std::string& name : fs.spellingsOf(sideName(fileName))) add(name);
    return paths;
}

}  // namespace zolk
