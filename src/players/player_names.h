#pragma once
// Player names as the two player files and the configuration record carry
// them: fixed character fields, compared without regard to the case of A-Z.
#include <cstdint>
#include <string_view>

#include "files/trim.h"
#include "platform/text_fields.h"

namespace zolk {

// Two player names name the same player: they read alike as the editor
// shows them and as the host lookup finds them, without regard to the case
// of A-Z and to trailing spaces, carriage returns and line feeds.
inline bool samePlayerName(std::string_view a, std::string_view b) { return equalIgnoringCase(trimmed(a), trimmed(b)); }

// One name looked for among many records, as samePlayerName compares: its
// trailing characters dropped once, and each stored name compared from its
// end, where names that begin alike ("Player000041", "Player000042") part.
class WantedPlayerName {
public:
    explicit WantedPlayerName(std::string_view name) : name_(trimmed(name)) {}
    bool matches(std::string_view stored) const {
        stored = trimmed(stored);
        if (stored.size() != name_.size()) return false;
        for (std::size_t i = stored.size(); i > 0; --i)
            if (lowerAscii(stored[i - 1]) != lowerAscii(name_[i - 1])) return false;
        return true;
    }

private:
    std::string_view name_;
};

// A hash of a player name under that comparison: names that samePlayerName
// takes for one have one hash, so that a table of names can find a name
// without comparing it with every other. A key chosen at random keeps
// anyone who picks names from choosing two of one hash.
std::uint64_t playerNameHash(std::string_view name, std::uint64_t key = 0);

}  // namespace zolk
