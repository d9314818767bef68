#pragma once
// Player names as the two player files and the configuration record carry
// them: fixed character fields, compared without regard to the case of A-Z.
#include <string_view>

#include "files/trim.h"
#include "platform/text_fields.h"

namespace zolk {

// Two player names name the same player: they read alike as the editor
// shows them and as the host lookup finds them, without regard to the case
// of A-Z and to trailing spaces, carriage returns and line feeds.
inline bool samePlayerName(std::string_view a, std::string_view b) { return equalIgnoringCase(trimmed(a), trimmed(b)); }

}  // namespace zolk
